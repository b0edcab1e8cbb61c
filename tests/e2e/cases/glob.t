=== a pattern becomes the matching names, in upper case
--- file: a.c
--- file: readme
--- stdin
echo *.c x
--- stdout
A.C x

=== long host names match through their 8.3 aliases
--- file: Documents.txt
--- file: Longfilename.c
--- stdin
echo *.txt docume~1.* long*.c
--- stdout
DOCUME~1.TXT DOCUME~1.TXT LONGFI~1.C

=== a star ends at the dot and a question mark may match nothing
--- cwd: d
--- file: d/readme
--- file: d/read.me
--- stdin
echo READ* readme? read?e
--- stdout
README README README

=== a pattern keeps its directory part
--- file: src/x.c
--- stdin
echo src/*.c src\*.c c:src/*.c
--- stdout
src/X.C src/X.C c:src/X.C

=== a pattern with both separators keeps its directory up to the last one
--- file: sub/in/y.c
--- file: sub/in/deep/z.c
--- stdin
echo sub/in\*.c sub\in/*.c c:sub/in\deep/*.c
--- stdout
sub/in/Y.C sub/in/Y.C c:sub/in/deep/Z.C

=== a pattern on another drive keeps its drive
--- drive: D
--- file: D:b.txt
--- stdin
echo d:*.txt
--- stdout
d:B.TXT

=== a pattern that matches nothing stays as typed
--- file: a.c
--- stdin
echo x *.xyz y nosuch/*.c sub\\*.c
--- stdout
x *.xyz y nosuch/*.c sub\*.c

=== a line of patterns without matches runs its first word as a command
--- stdin
*.xyz nosuch/*
echo $status
--- stdout
666
--- stderr
*.xyz nosuch/*: File not found

=== quoted patterns stay, a quote later in the word does not protect
--- file: a.c
--- stdin
echo '*.c' "*.c" x'*' a.c'*'
--- stdout
*.c *.c x'*' a.c'*'

=== a subdirectory holds . and ..
--- cwd: sub
--- mkdir: sub
--- stdin
echo *
--- stdout
. ..

=== the root holds no . and .. (only the shell's own TMP)
--- stdin
echo *
--- stdout
TMP

=== hidden files are not matched
--- cwd: d
--- file: d/.hidden
--- file: d/shown
--- stdin
echo *.*
--- stdout
. .. SHOWN

=== names holding a dollar sign are not substituted again
--- file: x$y.c
--- stdin
echo *.c
--- stdout
X$Y.C

=== an unclosed quote in a value drops the line
--- stdin
set Q "'a"
echo $Q
echo next
--- stdout
next
--- stderr
No closing quotes on command line

=== a kept pattern never shifts the words after it
--- file: main.c
main
--- file: util.c
util
--- file: bin/args
#!/bin/sh
for a; do printf '[%s]' "$a"; done
echo
--- mode: bin/args 755
--- stdin
set PATH=c:/bin
cp *.c *.bak
echo cp $status
rm *.bak
echo rm $status
args . -name *.h
cat main.c util.c
--- stdout
cp -1
rm -1
[.][-name][*.h]\n\
main
util
--- stderr
cp : *.bak isn't a directory
rm: File not found

=== a clean step that finds nothing fails, so && stops there
--- file: build.sh
echo building
--- file: clean.sh
rm *.obj
--- stdin
clean && build
echo $status
rm *.obj && build
clean || echo nothing to clean
--- stdout
-1
nothing to clean
--- stderr
rm: File not found
rm: File not found
rm: File not found
