The rows of the "coming from bash" and "coming from DOS" tables in the
README and the manual: each habit, what to type here instead, and the
behaviour that makes the difference.

=== bash: 2> is no redirection, >& sends output and errors to one file
--- stdin
echo x 2> err
cat nofile >& log
cat log
--- stdout
x 2> err
can't open nofile
--- expect-nofile: err

=== bash: $? is $status
--- stdin
frob
echo $status $?
--- stdout
666
--- stderr
frob: File not found

=== bash: a test that fails ends the whole line, so the else part goes on a line of its own
--- stdin
frob && echo yes || echo no; echo same line
frob || echo failed
echo next line
--- stdout
failed
next line
--- stderr
frob : File not found
frob : File not found

=== bash: no command substitution, read takes a line into a variable
--- stdin
echo hello | read word
echo got $word
--- stdout
got hello

=== bash: a quote groups only at the start of a word
--- file: args
#!/bin/sh
for a; do printf '[%s]' "$a"; done
echo
--- mode: args 755
--- stdin
args --format="%h %s"
args "--format=%h %s"
--- stdout
[--format="%h][%s"]\n[--format=%h %s]\n\

=== bash: a backslash escapes the next character in single quotes too
--- env: DOSDRIVES=C:{C};H:/
--- stdin
echo 'a\.b' 'a\\.b'
echo x | h:/usr/bin/tr -d '\\r' | h:/usr/bin/od -An -c
--- stdout
a.b a\.b
   x  \\n\n\

=== bash: a variable is set with set, its value quoted whole or given apart
--- stdin
set A="a b"
set A 'a b'
set 'B=c d'
echo $A / $B
--- stdout
a b / c d
--- stderr
Improper environment string format!!

=== bash: the prompt is PROMPT, its $ codes in single quotes
--- stdin
set PROMPT=$p$g
set PROMPT '$p$g'
set
--- stdout
DOSDRIVES=C:{C}
TMPDIR={TMP}
status=0
PROMPT=$p$g

=== bash: a builtin shadows the host tool of its name; a path reaches the tool
--- env: DOSDRIVES=C:{C};H:/
--- file: sub/Notes.txt
--- stdin
ls sub
h:/usr/bin/ls sub
--- stdout

sub/*.*
notes.txt       
Notes.txt\n\

=== bash: y copies its input, as cat does
--- stdin
echo hi | y
--- stdout
hi

=== bash: rm -i does not ask, -q does
--- file: a.o
--- file: b.o
--- stdin
rm -i a.o
rm -q b.o
echo *.*
--- stdout
B.O TMP
--- stderr
rm: File not found
delete b.o? (y or n) : \r\n\

=== bash: no tilde, $HOME names the home directory
--- env: HOME=c:/home/ann
--- stdin
echo ~ $HOME
--- stdout
~ c:/home/ann

=== bash: no background jobs, & is an ordinary word
--- stdin
echo a &
--- stdout
a &

=== DOS: switches begin with -, a word beginning with / is a path
--- file: f
--- file: g
--- stdin
del /p f
del -q g
echo ?
--- stdout
G
--- stderr
rm: File not found
delete g? (y or n) : \r\n\

=== DOS: a backslash escapes the next character, so paths take / or \\
--- file: sub/file.txt
text
--- stdin
cat sub\file.txt
cat sub\\file.txt
cat sub/file.txt
--- stdout
text
text
--- stderr
can't open subfile.txt

=== DOS: %NAME% is $NAME
--- stdin
set X=1
echo %X% $X
--- stdout
%X% 1

=== DOS: if errorlevel is $status, && and ||, and a line's variables are read before it runs
--- stdin
frob || echo failed with $status
frob
echo $status
--- stdout
failed with
666
--- stderr
frob : File not found
frob: File not found

=== DOS: set NAME=a b is two words, the value goes quoted
--- stdin
set NAME=a b
set NAME 'a b'
echo $NAME
--- stdout
a b
--- stderr
Improper environment string format!!

=== DOS: a PATH list is quoted whole, as ; ends a command
--- stdin
set PATH=c:/bin;c:/tools
set 'PATH=c:/bin;c:/tools'
echo "$PATH"
--- stdout
c:/bin;c:/tools
--- stderr
c:/tools: Path not found

=== DOS: nul takes output, >& nul errors as well
--- stdin
echo hi > nul
frob >& nul
echo $status
--- stdout
666

=== DOS: the start-up commands go in shell.rc, run by -s
--- args: -s
--- file: shell.rc
set GREETING=hello
--- stdin
echo $GREETING
--- stdout
hello

=== DOS: %1 in a script is $1
--- file: greet.sh
echo hello $1
--- stdin
greet ann
--- stdout
hello ann

=== DOS: start-up makes a tmp folder at the root of the current drive
--- stdin
cd /tmp && pwd
--- stdout
/tmp

=== bash: a script run by name takes its redirections and returns its last status
--- file: build.sh
echo building
frob
--- stdin
build > log
echo $status
cat log
build >> log
--- stdout
666
building
--- expect-file: log
building
building
--- stderr
frob: File not found
frob: File not found
--- status: 154

=== bash: a pattern that matches nothing stays as typed
--- file: args
#!/bin/sh
for a; do printf '[%s]' "$a"; done
echo
--- mode: args 755
--- file: main.c
--- stdin
echo *.xyz
args -name *.h "*.c" *.c
--- stdout
*.xyz
[-name][*.h][*.c][main.c]\n\
