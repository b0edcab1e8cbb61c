more: the copy to a file, the screen on the console, the tab width and the
messages. Paging with keys from the terminal is in tests/pty/cases/more.t.

=== with standard output on a file more copies: tabs expanded, long lines broken where the screen breaks them
--- file: tabs escaped noeol
\tcol0\nab\tc\nxxxxxx\t|\n
--- file: long escaped
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM
NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN
PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP\tQ
--- stdin
more tabs long > out
echo $status
--- stdout
0
--- expect-file: out
         col0
ab       c
xxxxxx   |
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM

NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN
PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP    Q
\r\n\

=== more -N sets the tab width for one run with files; a run on standard input keeps it
--- file: t escaped noeol
a\tb\n
--- stdin
more -4 t > o1
more t > o2
more -2 < t > o3
more < t > o4
more t > o5
more t > o6
cat o1 o2 o3 o4 o5 o6
--- stdout
a    b

a        b

a  b

a  b

a  b

a        b
\r\n\

=== more refuses a tab width of 0 or one that does not fit, and takes another dash word as a file
--- file: t
text
--- stdin
more -0 t
echo $status
more -00x t
echo $status
more -4294967296 t
echo $status
more -x t > out
echo $status
cat out
--- stdout
-1
-1
-1
-1
text
\r\n\
--- stderr
more : bad tab width -0
more : bad tab width -00x
more : bad tab width -4294967296
more - can't open -x

=== more names a file it cannot open, goes on with the next and fails
--- file: b
bee
--- stdin
more nosuch b > out
echo $status
cat out
--- stdout
-1
bee
\r\n\
--- stderr
more - can't open nosuch

=== on the console with keys from redirected input more prompts -more- and -done-
--- file: lines repeat 25
line {I}
--- file: keys
x
--- stdin
more lines < keys
echo $status
--- stdout
\e[1;33;44m\e[2Jline 1
line 2
line 3
line 4
line 5
line 6
line 7
line 8
line 9
line 10
line 11
line 12
line 13
line 14
line 15
line 16
line 17
line 18
line 19
line 20
line 21
line 22
line 23
\e[25;1H\e[7m-more-\e[1;33;44m\e[2Jline 24
line 25
\e[25;1H\e[7m-done-\e[0m
0

=== Escape from redirected input skips the rest of a file; an empty file shows nothing
--- file: lines repeat 25
line {I}
--- file: empty escaped noeol
--- file: b
bee
--- file: esc escaped noeol
\e
--- stdin
more lines empty b < esc
--- stdout
\e[1;33;44m\e[2Jline 1
line 2
line 3
line 4
line 5
line 6
line 7
line 8
line 9
line 10
line 11
line 12
line 13
line 14
line 15
line 16
line 17
line 18
line 19
line 20
line 21
line 22
line 23
\e[25;1H\e[7m-more-\e[0m\e[1;33;44m\e[2Jbee
\e[25;1H\e[7m-done-\e[0m


=== a failed write ends more with a message and status -1
--- env: DOSDRIVES=C:{C};F:/dev
--- file: t
text
--- stdin
more t > f:full
echo $status
echo piped | more > f:full
echo $status
--- stdout
-1
-1
--- stderr
more : can't write stdout
more : can't write stdout
