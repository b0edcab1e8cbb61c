DOS programs run through DOSBox (run by tests/e2e/dosbox.py, which puts
TPROG.COM, TPROG.EXE, TEST.BAT and HOSTX.COM on C: and sets DOSBOX).

=== a .COM gets its tail, a variable and a file as input; its code is the status
--- file: in.txt
line one
line two
--- stdin
set GREETING=hello
set EXITCODE=3
tprog a  "b  c" < in.txt
echo status $status
--- stdout
tail=[ a b  c]
GREETING=[hello]
line one\nline two\n\
status 3
--- stderr
tprog: to standard error

=== an MZ .EXE: output into a file, through a pipe into fgrep, input from a pipe
--- stdin
set GREETING=exe
tprog.exe x > out.txt
echo piped | tprog.exe y | fgrep i
--- stdout
stdin 1: tail=[ y]
stdin 3: piped
--- stderr
tprog: to standard error
tprog: to standard error
--- expect-file: out.txt
tail=[ x]
GREETING=[exe]

=== output and error into one file: all of the output, then the error
--- stdin
tprog.exe both >& both.txt
--- expect-file: both.txt
tail=[ both]
GREETING=[]
tprog: to standard error

=== the status decides && and ||
--- stdin
set EXITCODE=0
tprog > nul && echo and ran
set EXITCODE=5
tprog.exe > nul || echo or ran
tprog.exe > nul
echo $status
set EXITCODE=255
tprog > nul
echo $status
--- stdout
and ran
or ran
5
255
--- stderr
tprog: to standard error
tprog: to standard error
tprog: to standard error
tprog: to standard error

=== a file the program makes on another drive, and in the current directory
--- drive: D
--- mkdir: sub
--- stdin
set NEWFILE=D:/MADE.TXT
tprog > nul
ls d:
cat d:/made.txt
d:
md there
cd there
c:
cd sub
set NEWFILE=D:HERE.TXT
c:/tprog > nul
ls d:/there
--- stdout
\r\n\
d:/*.*
made.txt        
made by tprog
\r\n\
d:/there/*.*
here.txt        
--- stderr
tprog: to standard error
tprog: to standard error
--- expect-file: D:MADE.TXT
made by tprog

=== a batch file runs by name, with %1 and if errorlevel, and ends with the program's code
--- stdin
set GREETING=hi
test 4
echo status $status
test.bat 0
echo status $status
--- stdout
batch: 4 and GREETING is hi
tail=[ from batch]
GREETING=[hi]
batch: errorlevel 1 or more
status 4
batch: 0 and GREETING is hi
tail=[ from batch]
GREETING=[hi]
batch: errorlevel 0
status 0
--- stderr
tprog: to standard error
tprog: to standard error

=== a batch file sees the newest variables first when DOSBox's environment is full
--- env: FILL1=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- env: FILL2=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- env: FILL3=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- env: FILL4=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- env: FILL5=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- env: FILL6=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- env: FILL7=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- env: FILL8=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- stdin
set GREETING=lastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlast
test 1
--- stdout
batch: 1 and GREETING is lastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlast
tail=[ from batch]
GREETING=[lastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlastlast]
batch: errorlevel 1 or more
--- stderr
tprog: to standard error
--- status: 1

=== programs and batch files are found along PATH
--- mkdir: bin
--- stdin
mv tprog.exe bin
mv test.bat bin/runit.bat
set PATH=C:/bin
tprog.exe > nul
echo status $status
runit 2 > nul
echo status $status
--- stdout
status 0
status 2
--- stderr
moving tprog.exe to bin/tprog.exe
moving test.bat to bin/runit.bat
tprog: to standard error
tprog: to standard error

=== a host ELF program named .com runs on the host
--- stdin
hostx as a host program
--- stdout
as a host program\n\

=== without dosbox a DOS program says what it needs
--- env: DOSBOX=
--- env: PATH=/nonexistent
--- stdin
tprog a
echo status $status
test
--- stdout
status 666
--- stderr
tprog: DOS program, needs dosbox (apt-get install dosbox)
test: DOS program, needs dosbox (apt-get install dosbox)
--- status: 154

=== DOSBOX naming no program is a missing dosbox
--- env: DOSBOX=/nonexistent/dosbox
--- stdin
tprog.exe
--- stderr
tprog.exe: DOS program, needs dosbox (apt-get install dosbox)
--- status: 154

=== a batch file's arguments cannot hold what DOSBox takes as a redirection
--- stdin
test "a>b"
echo status $status
--- stdout
status 666
--- stderr
test: DOSBox could not run it

=== a DOS program DOSBox cannot load (one that needs more memory than DOS has), and a DOSBox that runs nothing
--- file: big.exe escaped noeol
MZ\x40\x00\x01\x00\x00\x00\x02\x00\xff\xff\xff\xff\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x1c\x00\x00\x00\x00\x00\x00\x00\xb8\x00\x4c\xcd\x21
--- stdin
big
echo status $status
set DOSBOX=/bin/false
tprog
echo status $status
--- stdout
status 666
status 666
--- stderr
big: DOSBox could not run it
tprog: DOSBox could not run it
