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
