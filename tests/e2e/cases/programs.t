=== a host program is found as name.com and its exit code becomes the status
--- file: frob
#!/bin/sh
echo "frob ran: $*"
exit 3
--- mode: frob 755
--- stdin
frob a b
error
--- stdout
frob ran: a b\n\
return code of last command 3
--- status: 3

=== a program that ends normally gives status 0
--- file: ok
#!/bin/sh
exit 0
--- mode: ok 755
--- stdin
read x < nul
ok
error
--- stdout
return code of last command 0

=== a program ended by a signal gives its type in the high byte
--- file: killed
#!/bin/sh
kill -TERM $$
--- mode: killed 755
--- stdin
killed
error
--- stdout
return code of last command 527
--- status: 15

=== quotes are removed and their grouping is kept for a host program
--- file: count
#!/bin/sh
echo "$#:$*"
--- mode: count 755
--- stdin
count a "b c" 'd'
--- stdout
3:a b c d\n\

=== a host program gets the whole of its arguments beyond the 127-character tail
--- file: len
#!/bin/sh
echo "$#:${#1}:${#2}"
--- mode: len 755
--- stdin
set A=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
set B=bbbbbbbbbbbbbbbbbbbbbbbbb
set C=bbbbbbbbbbbbbbbbbbbbbbbbbc
len $A $B
len $A $C
len $A $A
--- stdout
2:100:25\n\
2:100:26\n\
2:100:100\n\

=== the child sees the shell's variables
--- file: showenv
#!/bin/sh
echo "FOO=$FOO status=$status"
--- mode: showenv 755
--- stdin
set FOO=bar
showenv
--- stdout
FOO=bar status=0\n\

=== a missing program gives 666 and the report
--- stdin
frob
error
frob x y
--- stdout
return code of last command 666
--- stderr
frob: File not found
frob x y: File not found
--- status: 154

=== the report names the error of the last attempt
--- file: bad.exe
not a program
--- mkdir: worse.com
--- stdin
bad
error
worse
--- stdout
return code of last command 666
--- stderr
bad: Invalid format
worse: File not found
--- status: 154

=== a .COM or .BAT that is no host executable is a DOS program, which needs DOSBox
--- file: old.com
not a host program
--- file: job.bat
@echo off
--- stdin
old
error
job
--- stdout
return code of last command 666
--- stderr
old: DOS program, needs dosbox (apt-get install dosbox)
job: DOS program, needs dosbox (apt-get install dosbox)
--- status: 154

=== .com comes before .exe
--- file: frob.com
#!/bin/sh
echo com
--- file: frob.exe
#!/bin/sh
echo exe
--- file: prog.exe
#!/bin/sh
echo prog exe
--- mode: frob.com 755
--- mode: frob.exe 755
--- mode: prog.exe 755
--- stdin
frob
frob.exe
prog
--- stdout
com\n\
exe\n\
prog exe\n\

=== a word with a directory part names its own place
--- file: bin/frob
#!/bin/sh
echo bin frob
--- mode: bin/frob 755
--- stdin
bin/frob
c:/bin/frob
bin\\frob
--- stdout
bin frob\n\
bin frob\n\
bin frob\n\

=== programs are searched along PATH
--- file: bin/frob
#!/bin/sh
echo bin frob "$@"
--- mode: bin/frob 755
--- stdin
frob
set PATH=c:/none\;\;c:/bin
frob x
set PATH=c:/bin/
frob y
--- stdout
bin frob x\n\
bin frob y\n\
--- stderr
frob: File not found

=== the current directory comes before PATH
--- file: frob
#!/bin/sh
echo here
--- file: bin/frob
#!/bin/sh
echo bin
--- mode: frob 755
--- mode: bin/frob 755
--- stdin
set PATH=c:/bin
frob
--- stdout
here\n\

=== a PATH element without a separator is put right before the word
--- file: binfrob
#!/bin/sh
echo binfrob
--- mode: binfrob 755
--- stdin
set PATH=bin
frob
--- stdout
binfrob\n\

=== PATH from the host environment
--- env: PATH={C}/bin
--- file: bin/frob
#!/bin/sh
echo found
--- mode: bin/frob 755
--- stdin
frob
--- stdout
found\n\

=== a host PATH element with .. names the directory the host means
--- drive: D
--- env: PATH={C}/../d/bin
--- file: D:bin/frob
#!/bin/sh
echo the one PATH names
--- file: d/bin/frob
#!/bin/sh
echo the one of C:
--- mode: D:bin/frob 755
--- mode: d/bin/frob 755
--- stdin
frob
echo $PATH
--- stdout
the one PATH names\n\
D:/BIN

=== a program's output can be redirected and piped
--- file: frob
#!/bin/sh
echo "out $1"
echo "err $1" >&2
--- file: lines
#!/bin/sh
read l
echo "got $l"
--- mode: frob 755
--- mode: lines 755
--- stdin
frob a > out
frob b >& both
echo piped | lines
--- stdout
got piped\r\n\
--- stderr
err a\n\
--- expect-file-raw: out
out a
--- expect-file-raw: both
out b
err b

=== a .exe of the current directory comes before a .com along PATH
--- file: frob.exe
#!/bin/sh
echo here exe
--- file: bin/frob.com
#!/bin/sh
echo bin com
--- mode: frob.exe 755
--- mode: bin/frob.com 755
--- stdin
set PATH=c:/bin
frob
--- stdout
here exe\n\

=== a word with its own extension is tried as named, then with .exe
--- file: frob.exe
#!/bin/sh
echo frob exe
--- mode: frob.exe 755
--- stdin
frob.bat
--- stdout
frob exe\n\

=== a dot in a directory part: no .com, and the second try cuts at that dot
--- file: ..exe
#!/bin/sh
echo dotdot exe
--- mode: ..exe 755
--- stdin
..\\tools\\frob
--- stdout
dotdot exe\n\
