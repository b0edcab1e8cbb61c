=== a script in the current directory runs with its arguments
--- file: s.sh
echo in s: $1 $2
--- stdin
s x y
echo after $1
--- stdout
in s: x y
after x

=== a script is found along PATH, every element with a / added
--- file: bin/t.sh
echo t ran $1
--- stdin
t
set PATH=c:/none\;\;c:/bin
t a
set PATH=c:/bin/
t b
--- stdout
t ran a
t ran b
--- stderr
t: File not found

=== a script is found along PATH from the host environment
--- env: PATH={C}/bin
--- file: bin/t.sh
echo t ran
--- stdin
t
--- stdout
t ran

=== the current directory comes before PATH
--- file: s.sh
echo here
--- file: bin/s.sh
echo bin
--- stdin
set PATH=c:/bin
s
--- stdout
here

=== a script on PATH comes before a program in the current directory
--- file: bin/frob.sh
echo script
--- file: frob
#!/bin/sh
echo program
--- mode: frob 755
--- stdin
set PATH=c:/bin
frob
--- stdout
script

=== a script named with a directory part
--- file: sub/s.sh
echo sub script
--- stdin
sub/s
--- stdout
sub script

=== -v echoes the script's commands
--- file: s.sh
echo one
echo two $1
--- stdin
s -v a
echo verbose is off again
--- stdout
one
two a
verbose is off again
--- stderr
echo one
echo two a

=== an unknown option is reported and stores nothing
--- file: s.sh
echo [ $1 ]
--- stdin
s -x
--- stdout
[ ]
--- stderr
unknown option x

=== exit ends only the script
--- file: s.sh
echo a
exit
echo b
--- stdin
s
echo after
error
--- stdout
a
after
return code of last command 0

=== a script's commands write to its redirection
--- file: s.sh
echo inside
--- stdin
s > out
--- expect-file: out
inside

=== scripts run scripts
--- file: s.sh
echo s begins $1
t inner
echo s ends $1
--- file: t.sh
echo t says $1
--- stdin
s outer
--- stdout
s begins outer
t says inner
s ends inner

=== a script reads its lines after the one that ran a program
--- file: frob
#!/bin/sh
echo program
--- mode: frob 755
--- file: s.sh
frob
echo next line
--- stdin
s
--- stdout
program\n\
next line

=== a script that calls itself stops where the handles run out, and every level keeps its lines
--- file: git.sh
echo in $1 > at$1
git x$1
echo out $1
--- stdin
git 1
echo status $status
echo done
--- stdout
out xxxx1
out xxxx1
out xxxx1
out xxxx1
status 0
done
--- stderr
sh : can't open console: Too many open files
sh : can't open console: Too many open files
sh : can't open console: Too many open files
--- expect-file: atxxx1
in xxx1
--- expect-nofile: atxxxx1

=== a script's output and messages follow its redirection: > >> >& >>& and a pipe out
--- file: w.sh
echo out $1
version
--- stdin
w 1 > o1
w 2 > o2; w 3 >> o2
w 4 >& b1
w 5 >& b2; w 6 >>& b2
w 7 | fgrep out
w 8 | fgrep VERSION
--- stdout
stdin 1: out 7
--- stderr
SHELL VERSION 2.9
SHELL VERSION 2.9
SHELL VERSION 2.9
SHELL VERSION 2.9
SHELL VERSION 2.9
--- expect-file: o1
out 1
--- expect-file: o2
out 2
out 3
--- expect-file: b1
out 4
SHELL VERSION 2.9
--- expect-file: b2
out 5
SHELL VERSION 2.9
out 6
SHELL VERSION 2.9
--- status: 1

=== a script's commands read its input: a file, a pipe, a here document; its own lines stay its own
--- file: r.sh
set a=none
set b=none
read a
read b
echo got [ $a ] [ $b ]
--- file: in.txt
l1
l2
--- stdin
r < in.txt
echo one | r
r <<END
h1
h2
END
r < nul
echo after
--- stdout
got [ l1 ] [ l2 ]
got [ one ] [ none ]
got [ h1 ] [ h2 ]
got [ none ] [ none ]
after

=== a here document inside a script reads the script's lines, whatever the script's input
--- file: h.sh
set y=none
read x <<EOF
inside doc
EOF
read y
echo x=[ $x ] y=[ $y ]
cat <<EOF
second doc
EOF
--- stdin
h < nul
echo piped | h
--- stdout
x=[ inside doc ] y=[ none ]
second doc
x=[ inside doc ] y=[ piped ]
second doc

=== a script that runs a script: the inner one's own redirection, else the outer one's handles
--- file: outer.sh
inner own > f
inner shared
echo outer done
--- file: inner.sh
echo from inner $1
--- stdin
outer > o
--- expect-file: o
from inner shared
outer done
--- expect-file: f
from inner own

=== a script as the middle stage of a pipeline reads one pipe file and writes the next
--- file: list.txt
apple
banana
cherry
--- file: mid.sh
fgrep a
--- stdin
cat list.txt | mid | fgrep an
--- stdout
stdin 2: stdin 2: banana

=== pipes inside a script in a pipeline lose and mix no file
--- file: list.txt
apple
banana
cherry
--- file: ab.sh
fgrep a | fgrep nan
--- file: three.sh
cat | cat | fgrep e
--- file: deep.sh
three | cat
--- stdin
cat list.txt | ab
echo --
cat list.txt | three | cat
echo --
cat list.txt | deep | cat | cat
--- stdout
stdin 2: stdin 2: banana
--
stdin 1: apple
stdin 3: cherry
--
stdin 1: apple
stdin 3: cherry

=== a file a script writes is there for the rest of the line
--- file: wf.sh
echo made > made.txt
--- stdin
wf; cat made.txt
wf && cat made.txt | fgrep made
--- stdout
made
stdin 1: made

=== sh writes where the sh command writes; its commands read the enclosing loop's input
--- file: cmds.txt
set v=none
read v
echo v=[ $v ]
--- file: rs.sh
sh < cmds.txt
--- stdin
echo echo hi | sh > f
echo data | rs
sh < cmds.txt
--- stdout
v=[ data ]
v=[ none ]
--- expect-file: f
hi

=== a script's last line without a line end runs, in the script and in its here document
--- file: n.sh escaped
echo first\necho last\
--- file: d.sh escaped
cat <<END\nbody\nEND\
--- stdin
n
d
echo after
--- stdout
first
last
body
after

=== a here document on standard input may end at end of input without a line end
--- stdin noeol
cat <<END
body
END
--- stdout
body

=== a script in DOS form, CR LF and a closing Ctrl-Z, runs no extra command
--- file: dos.sh escaped
echo a\r\necho b\r\n\x1a\
--- file: blank.sh escaped
echo c\r\n \x1a \
--- stdin
dos
blank
echo status $status
--- stdout
a
b
c
status 0

=== a script's status is its last command's: after a failure, after exit, and 0 when empty
--- file: fails.sh
echo x
frob
--- file: exits.sh
rm nosuch
exit
echo not run
--- file: empty.sh
--- file: comment.sh
# only a note
--- stdin
fails; error
fails && echo ok
fails || echo failed
exits; error
frob; empty; error
frob; comment; error
fails; empty && echo empty ok
--- stdout
x
return code of last command 666
x
x
failed
return code of last command -1
return code of last command 0
return code of last command 0
x
empty ok
--- stderr
frob: File not found
frob: File not found
frob: File not found
rm: File not found
frob: File not found
frob: File not found
frob: File not found
