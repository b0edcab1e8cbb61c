=== a pipe hands one command's output to the next
--- stdin
echo hi there | read x
echo $x
--- stdout
hi there

=== a four-stage pipe of builtins
--- stdin
echo hi | echo x | echo y | echo z
--- stdout
z

=== the two pipe files alternate along a chain
--- stdin
echo hi | echo x | echo y | read w; read u < /tmp/shtmp1; read v < /tmp/shtmp2
echo $w $u $v
--- stdout
y y x

=== the pipe files are gone at the next line
--- stdin
echo a | echo b | read x
read y < /tmp/shtmp1
read z < /tmp/shtmp2
--- stderr
/tmp/shtmp1: File not found
/tmp/shtmp2: File not found

=== a pipe with nothing after it writes the file and runs nothing more
--- stdin
echo a |
echo [done]
--- stdout
[done]

=== a pipe feeds the segment after ; && or ||
--- stdin
echo one | read a; read b < /tmp/shtmp1
echo two | read c && echo ran
echo $a $b $c
--- stdout
ran
one one two

=== a pipe starting a line runs nothing
--- stdin
| echo a
echo b
--- stdout
b

=== a script in a pipe reads the pipe file
--- file: s.sh
read x
echo x=[ $x ]
--- stdin
echo data | s
--- stdout
x=[ data ]

=== the pipe protocol as the verbose echo shows it
--- file: p.sh
echo a|echo b|echo c|read d
echo d=$d
echo x | read y
--- stdin
p -v
--- stdout
d=c
--- stderr
echo a > /tmp/shtmp1
echo b < /tmp/shtmp1 > /tmp/shtmp2
echo c < /tmp/shtmp2 > /tmp/shtmp1
read d < /tmp/shtmp1
echo d=c
echo x  > /tmp/shtmp1
 read y < /tmp/shtmp1

=== a pipe file on a pipe stage's own redirection
--- stdin
echo a | read x > out
echo x= $x
--- stdout
x= a
--- expect-file: out

=== the pipe files answer to any spelling and stay private to the shell
--- stdin
echo hi | echo x; read a < \\TMP\\SHTMP1; read b < c:/Tmp/ShTmp1
echo $a $b
--- stdout
x
hi hi
--- expect-nofile: tmp/shtmp1

=== with NOCLOBBER a stage still writes a pipe file the line already wrote
--- file: hcat
#!/bin/sh
cat
--- mode: hcat 755
--- stdin
set NOCLOBBER=1
echo one | hcat | hcat | hcat
echo one | hcat | fgrep x | hcat
echo $status
--- stdout
one
0

=== a script as a pipe stage writes the pipe to the stage after it
--- file: frob.sh
echo frob ran
--- file: t.sh
echo x | frob | read y
echo y=[ $y ]
--- stdin
t -v
--- stdout
y=[ frob ran ]
--- stderr
echo x  > /tmp/shtmp1
 frob  < /tmp/shtmp1 > /tmp/shtmp2
echo frob ran
 read y < /tmp/shtmp2
echo y=[ frob ran ]

=== sh as a pipe stage runs what the pipe gives it and writes the next pipe for the next stage
--- file: t.sh
echo echo echo b | sh | sh
--- stdin
t -v
--- stdout
b
--- stderr
echo echo echo b  > /tmp/shtmp1
 sh  < /tmp/shtmp1 > /tmp/shtmp2
echo echo b
 sh < /tmp/shtmp2
echo b

=== sh reading a pipe keeps its lines when they use pipes of their own
--- file: cmds
echo a | hcat
echo a | read v
echo v=$v
echo one | echo two | read w
echo w=$w
--- file: hcat
#!/bin/sh
cat "$@"
--- mode: hcat 755
--- stdin
hcat cmds | sh | hcat
echo status $status
hcat cmds | sh; read z < /tmp/shtmp1; echo z=[ $z ]
echo next
--- stdout
a
v=a
w=two
status 0
a
v=a
w=two
z=[ ]
next

=== a pipe file that cannot be written whole is reported and the rest of its pipeline does not run
--- limit: fsize=1024
--- file: gen
#!/bin/sh
exec 2>/dev/null
head -c 5000 /dev/zero | tr '\0' x
--- mode: gen 755
--- file: hcat
#!/bin/sh
cat
--- mode: hcat 755
--- file: five
#!/bin/sh
exit 5
--- mode: five 755
--- stdin
five
gen | hcat; echo status $status
gen | hcat | hcat || echo or
echo small | hcat
--- stdout
status 5
or
small
--- stderr
redirect : /tmp/shtmp1 cut short: disk full
redirect : /tmp/shtmp1 cut short: disk full

=== a pipe file that fills the file-size limit to the byte is whole; one byte more is cut short
--- limit: fsize=1024
--- file: fill
#!/bin/sh
head -c 1024 /dev/zero | tr '\0' x
--- mode: fill 755
--- file: pass
#!/bin/sh
tr x x
--- mode: pass 755
--- file: count
#!/bin/sh
wc -c
--- mode: count 755
--- file: d1024 repeat 64
1234567890abcd
--- file: d1025 repeat 1
{I}
--- stdin
fill | count
fill | pass | count
cat d1024 | count
cat d1024 | pass | count
cat d1024 d1025 | count
fill | cat | count
echo end
--- stdout
1024\n\
1024\n\
1024\n\
1024\n\
1024\n\
end
--- stderr
cat : can't write stdout
redirect : /tmp/shtmp1 cut short: disk full

=== a pipe file a command made read-only never hands its old contents on
--- stdin
echo old | chmod -w /tmp/shtmp1
echo new | cat
echo one | cat | chmod -w /tmp/shtmp2 | cat | fgrep one
echo $status
--- stdout
new
1
--- stderr
current attribute for /tmp/shtmp1 = 20
new attribute for /tmp/shtmp1 = 21
current attribute for /tmp/shtmp2 = 20
new attribute for /tmp/shtmp2 = 21
