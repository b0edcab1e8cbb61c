=== a host program gets one argument per word as the user grouped it
--- file: bin/args
#!/bin/sh
for a; do printf '[%s]' "$a"; done
echo
--- mode: bin/args 755
--- stdin
set PATH=c:/bin
args "two words" f 'it is' ""
args a"b c"d
args '$PATH'
--- stdout
[two words][f][it is][]\n\
[a"b][c"d]\n\
[$PATH]\n\

=== names from the wildcard expansion reach a host program in their host spelling
--- file: bin/args
#!/bin/sh
for a; do printf '[%s]' "$a"; done
echo
--- mode: bin/args 755
--- file: notes.txt
n
--- file: longfilename.txt
l
--- file: sub/Mixed.Txt
m
--- stdin
set PATH=c:/bin
echo *.txt
args *.txt
args sub/*.txt
args SUB\\MIXED.TXT
--- stdout
LONGFI~1.TXT NOTES.TXT
[longfilename.txt][notes.txt]\n\
[sub/Mixed.Txt]\n\
[sub/Mixed.Txt]\n\

=== a name through a drive letter or from the root becomes the host path
--- file: bin/args
#!/bin/sh
for a; do printf '[%s]\n' "$a"; done
--- mode: bin/args 755
--- file: notes/todo.txt
t
--- stdin
set PATH=c:/bin
args C:/notes/todo.txt /NOTES/TODO.TXT c:\\Notes c:notes/ notes/todo.txt
--- stdout
[{C}/notes/todo.txt]\n\
[{C}/notes/todo.txt]\n\
[{C}/notes]\n\
[{C}/notes/]\n\
[notes/todo.txt]\n\

=== a name that exists on two drives is the one on the drive the word names
--- drive: D
--- file: bin/args
#!/bin/sh
for a; do printf '[%s]\n' "$a"; done
--- mode: bin/args 755
--- file: notes.txt
c
--- file: D:Notes.txt
d
--- stdin
set PATH=c:/bin
args NOTES.TXT D:NOTES.TXT d:/notes.txt
--- stdout
[notes.txt]\n\
[{D}/Notes.txt]\n\
[{D}/Notes.txt]\n\

=== words that name nothing, quoted words and devices go as typed
--- file: bin/args
#!/bin/sh
for a; do printf '[%s]\n' "$a"; done
--- mode: bin/args 755
--- file: notes.txt
n
--- stdin
set PATH=c:/bin
args "*.TXT" "NOTES.TXT" -n NOTES.TXT:1 --file=NOTES.TXT nosuch.txt nul CON:
--- stdout
[*.TXT]\n\
[NOTES.TXT]\n\
[-n]\n\
[NOTES.TXT:1]\n\
[--file=NOTES.TXT]\n\
[nosuch.txt]\n\
[nul]\n\
[CON:]\n\

=== dots stay relative below the drive's root and become the host path above it
--- file: bin/args
#!/bin/sh
for a; do printf '[%s]\n' "$a"; done
--- mode: bin/args 755
--- file: notes.txt
n
--- file: sub/deep/x.txt
x
--- cwd: sub/deep
--- stdin
set PATH=c:/bin
args ../../NOTES.TXT ...\\NOTES.TXT ./X.TXT . .. ../../.. ..\\..\\..\\NOTES.TXT
--- stdout
[../../notes.txt]\n\
[../../notes.txt]\n\
[./x.txt]\n\
[.]\n\
[..]\n\
[{C}]\n\
[{C}/notes.txt]\n\
