=== arguments become the positional variables
--- args: a b c
--- stdin
echo $1 $2 $3 x$4
--- stdout
a b c x

=== an option in the middle does not take a number
--- args: a -v b
--- stdin
echo $1 $2
--- stdout
a b

=== shell.rc runs between the arguments around -s
--- args: a -s b
--- file: shell.rc
echo rc sees $1 and $2 end
--- stdin
echo then $1 and $2
--- stdout
rc sees a and end
then a and b

=== shell.rc is taken from HOME when the current directory has none
--- env: HOME=c:/u
--- file: u/shell.rc
echo from home
--- args: -s
--- stdin
echo top
--- stdout
from home
top

=== shell.rc in the current directory comes before the one in HOME
--- env: HOME=c:/u
--- file: u/shell.rc
echo from home
--- file: shell.rc
echo from here
--- args: -S
--- stdin
--- stdout
from here

=== no shell.rc anywhere: nothing runs and nothing is said
--- env: HOME=c:/u
--- args: -s
--- stdin
echo top
--- stdout
top

=== no shell.rc and no HOME
--- args: -s
--- stdin
echo top
--- stdout
top

=== each S runs the start-up script again
--- file: shell.rc
echo rc
--- args: -ss -S
--- stdin
--- stdout
rc
rc
rc

=== shell.rc does not read the shell's own input
--- file: shell.rc
read x
error
--- args: -s
--- stdin
echo top
--- stdout
return code of last command 1
top

=== exit in shell.rc ends only the script
--- file: shell.rc
echo one
exit
echo not run
--- args: -s a
--- stdin
echo top $1
switchar
--- stdout
one
top a
--- stderr
-

=== unknown option letters are reported as written, the others still count
--- args: -vq -xS -
--- stdin
echo top
--- stdout
top
--- stderr
unknown option q
unknown option x

=== -v echoes commands only where standard error is the console
--- args: -v
--- file: s.sh
echo in script
--- stdin
echo top
s
--- stdout
top
in script
--- stderr
echo in script

=== a long argument is stored whole
--- arg: 0123456789012345678901234567890123456789012345678901234567890123456789
--- stdin
echo $1
--- stdout
0123456789012345678901234567890123456789012345678901234567890123456789

=== the environment comes in with slashes for backslashes
--- env: WIN=C:\DOS\BIN
--- stdin
set WIN2=a\\b
set
--- stdout
DOSDRIVES=C:{C}
TMPDIR={TMP}
WIN=C:/DOS/BIN
WIN2=a\b
status=0

=== an environment larger than 1000 bytes comes in whole and leaves 1000 bytes to spare
--- env: AAA=small
--- env: BIG=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- env: ZZZ=after
--- stdin
echo $AAA $ZZZ
set V=vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv
echo $V
frob
echo $status
--- stdout
small after
vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv
666
--- stderr
frob: File not found

=== /tmp is made when it is missing
--- stdin
echo x > /tmp/probe
--- expect-file: tmp/probe
x

=== a /tmp that cannot be made is reported and the shell goes on
--- file: tmp
not a directory
--- stdin
echo top
--- stdout
top
--- stderr
main : access denied

=== fed a script, the shell ends with its last command's status after exit
--- stdin
error
frob
exit
echo not run
--- stdout
return code of last command 0
--- stderr
frob: File not found
--- status: 154

=== fed a script, the shell ends with 0 when its last command succeeded
--- stdin
frob
echo fine
--- stdout
fine
--- stderr
frob: File not found
--- status: 0

=== fed a script, a last status of -1 ends the shell with 255
--- stdin
rm nosuch
--- stderr
rm: File not found
--- status: 255

=== fed a script, a last status of 1 ends the shell with 1
--- stdin
read x < nul
--- status: 1

=== fed a script, 666 for no such command ends the shell with 154
--- stdin
echo before
frob
--- stdout
before
--- stderr
frob: File not found
--- status: 154

=== fed a script, exit after a script ends the shell with the script's status
--- file: s.sh
rm nosuch
--- stdin
s
exit
--- stderr
rm: File not found
--- status: 255

=== PATH keeps the DOS form it had at start when its directories go before it is looked at
--- env: PATH={C}/Program-Files/bin
--- mkdir: Program-Files/bin
--- stdin
rd Program-Files/bin
rd Program-Files
echo $PATH
--- stdout
C:/PROGRA~1/BIN

=== an environment that fits only with PATH in DOS form keeps every entry
--- env: PATH={C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a
--- env: BIG=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- mkdir: a
--- stdin
set BIG=
echo ok
--- stdout
ok

=== how full the block is counts PATH in DOS form
--- env: PATH={C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a:{C}/a
--- mkdir: a
--- stdin
set DOSDRIVES=
set TMPDIR=
set BIG=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
echo $status
set BIG=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
set
--- stdout
-1
PATH=C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A;C:/A
status=0
BIG=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- stderr
no more environment space current = 1999, top = 1999

=== sh -v cut short by a line too long in shell.rc leaves the session quiet
--- file: shell.rc
sh -v qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
--- file: t.sh
echo t
--- args: -s
--- stdin
t
--- stdout
t
--- stderr
Command line too long!!

=== start-up removes the scratch directory a killed shell left, and no other
--- env: TMPDIR={C}/tmpd
--- file: tmpd/shell-{UID}/999999999-abcdef/shtmp1
left by a shell killed with SIGKILL
--- file: tmpd/shell-{UID}/1-abcdef/here
its shell still runs
--- file: tmpd/shell-{UID}/999999998-abcdef/here
not made by mkdtemp
--- file: tmpd/shell-{UID}/abcdef/here
no process named
--- file: tmpd/shell-{UID}/999999997-abc/here
not a scratch name
--- file: tmpd/shell-999999996-abcdef/here
outside the user's own directory
--- mode: tmpd/shell-{UID} 700
--- mode: tmpd/shell-{UID}/999999999-abcdef 700
--- mode: tmpd/shell-{UID}/1-abcdef 700
--- mode: tmpd/shell-{UID}/999999998-abcdef 755
--- mode: tmpd/shell-{UID}/abcdef 700
--- mode: tmpd/shell-{UID}/999999997-abc 700
--- mode: tmpd/shell-999999996-abcdef 700
--- stdin
echo x | cat
--- stdout
x
--- expect-nofile: tmpd/shell-{UID}/999999999-abcdef
--- expect-file-raw: tmpd/shell-{UID}/1-abcdef/here
its shell still runs
--- expect-file-raw: tmpd/shell-{UID}/999999998-abcdef/here
not made by mkdtemp
--- expect-file-raw: tmpd/shell-{UID}/abcdef/here
no process named
--- expect-file-raw: tmpd/shell-{UID}/999999997-abc/here
not a scratch name
--- expect-file-raw: tmpd/shell-999999996-abcdef/here
outside the user's own directory
