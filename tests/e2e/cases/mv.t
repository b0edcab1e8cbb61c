Moves with mv: a new name, onto an existing file, into a directory, across
drives; what is said and what is left.

=== a new name is one rename, -v says the same
--- file: a
A
--- file: c
C
--- stdin
mv a b
mv -v c d
echo $status
--- stdout
0
--- stderr
moving a to b
moving c to d
--- expect-file-raw: b
A
--- expect-file-raw: d
C
--- expect-nofile: a
--- expect-nofile: c

=== onto an existing file in the same directory
--- file: a
new
--- file: b
old
--- file: c
newer
--- stdin
mv a b
mv -V c b
echo $status
--- stdout
0
--- stderr
moving a to b
intradirectory delete then rename : moving c to b
--- expect-file-raw: b
newer
--- expect-nofile: a
--- expect-nofile: c

=== a mistyped source keeps the target
--- file: app.cfg
settings
--- stdin
mv nwe.cfg app.cfg
echo $status
mv -v sub app.cfg
--- mkdir: sub
--- stdout
-1
--- stderr
moving nwe.cfg to app.cfg
mv: File not found
intradirectory delete then rename : moving sub to app.cfg
mv: Access denied
--- expect-file-raw: app.cfg
settings
--- status: 255

=== onto an existing file elsewhere on the drive
--- file: a
new
--- file: sub/b
old
--- stdin
mv -v a sub/b
echo $status
--- stdout
0
--- stderr
interdirectory file to file: moving a to sub/b
--- expect-file-raw: sub/b
new
--- expect-nofile: a

=== into a directory, with and without a trailing separator
--- file: a
A
--- file: b
B
--- file: sub/b
old b
--- stdin
mv a sub
mv -v b sub/
echo $status
--- stdout
0
--- stderr
moving a to sub/a
interdirectory copy same name : moving b to sub/b
--- expect-file-raw: sub/a
A
--- expect-file-raw: sub/b
B
--- expect-nofile: a
--- expect-nofile: b

=== across drives: copied, then the source deleted
--- drive: D
--- file: a
A
--- file: b
B
--- file: D:b
old
--- mkdir: D:sub
--- stdin
mv a d:
mv b d:b
mv -v d:b sub2
echo $status
--- mkdir: sub2
--- stdout
0
--- stderr
moving a to d:a
moving b to d:b
interdirectory copy same name : moving d:b to sub2/b
--- expect-file-raw: D:a
A
--- expect-file-raw: sub2/b
B
--- expect-nofile: a
--- expect-nofile: b
--- expect-nofile: D:b

=== onto a drive alone: that drive's current directory
--- drive: D
--- mkdir: D:in
--- file: a
A
--- file: D:in/b
old b
--- file: b
B
--- stdin
d:
cd in
c:
mv a d:
mv b d:/
echo $status
--- stdout
0
--- stderr
moving a to d:a
moving b to d:b
--- expect-file-raw: D:in/a
A
--- expect-file-raw: D:in/b
B
--- expect-nofile: D:a
--- expect-nofile: a
--- expect-nofile: b

=== a new name on another drive is refused
--- drive: D
--- file: a
A
--- stdin
mv a d:new
echo $status
--- stdout
-1
--- stderr
moving a to d:new
mv: Not same device
--- expect-file-raw: a
A
--- expect-nofile: D:new

=== a trailing separator on a new name is refused
--- file: a
A
--- stdin
mv a new/
echo $status
--- stdout
-1
--- stderr
moving a to new/
mv: Path not found
--- expect-file-raw: a
A

=== several files into a directory; dots skipped, a directory named
--- file: a
A
--- file: b
B
--- mkdir: sub
--- mkdir: dst
--- stdin
mv -v a . sub .. b dst
echo $status
mv a b
echo $status
mv a b c
echo $status
--- stdout
0
-1
-1
--- stderr
moving a to dst/a
mv : sub isn't a file
moving b to dst/b
moving a to b
mv: File not found
mv : c isn't a directory
--- expect-file-raw: dst/a
A
--- expect-file-raw: dst/b
B

=== -v with one operand is the several-files form with no files
--- mkdir: d
--- stdin
mv -v d
echo $status
mv -v x
echo $status
--- stdout
0
-1
--- stderr
mv : x isn't a directory

=== a file moved onto itself stays, by any name
--- file: f
keep me
--- mkdir: sub
--- stdin
mv f f
echo $status
mv f ./f
mv f F
mv -v f sub/../f
mv f c:
echo $status
--- stdout
-1
-1
--- stderr
moving f to f
mv : f and f are the same file
moving f to ./f
mv : f and ./f are the same file
moving f to F
mv : f and F are the same file
interdirectory file to file: moving f to sub/../f
mv : f and sub/../f are the same file
moving f to c:f
mv : f and c:f are the same file
mv: Access denied
--- expect-file-raw: f
keep me

=== a long name moved onto its alias stays
--- file: x
notes
--- stdin
mv x "My Notes.txt"
mv "My Notes.txt" MYNOTE~1.TXT
echo $status
--- stdout
-1
--- stderr
moving x to My Notes.txt
moving My Notes.txt to MYNOTE~1.TXT
mv : My Notes.txt and MYNOTE~1.TXT are the same file
--- expect-file-raw: My Notes.txt
notes

=== a move into a directory keeps the source's host name
--- file: x
mine
--- file: z
unrelated
--- mkdir: dst
--- stdin
mv x "My Notes.txt"
mv z "dst/My Nothing.txt"
mv *.txt dst
--- stderr
moving x to My Notes.txt
moving z to dst/My Nothing.txt
moving MYNOTE~1.TXT to dst/MYNOTE~1.TXT
--- expect-file-raw: dst/My Notes.txt
mine
--- expect-file-raw: dst/My Nothing.txt
unrelated

=== a read-only target stays, and so does the source
--- file: a
new
--- file: b
old
--- file: sub/c
old c
--- stdin
chmod -w b sub/c
mv a b
echo $status
mv a sub/c
echo $status
mv a sub
echo $status
--- stdout
-1
-1
0
--- stderr
current attribute for b = 20
new attribute for b = 21
current attribute for sub/c = 20
new attribute for sub/c = 21
moving a to b
mv: Access denied
moving a to sub/c
mv : can't open sub/c
moving a to sub/a
--- expect-file-raw: b
old
--- expect-file-raw: sub/c
old c
--- expect-file-raw: sub/a
new

=== usage with fewer than two operands
--- stdin
mv
mv a
echo $status
--- stdout
-1
--- stderr
mv : usage mv [-v] file1 [file2 . . fileN] target
mv : usage mv [-v] file1 [file2 . . fileN] target

=== a target is taken as a directory only when it is one and not hidden or system
--- file: a
A
--- file: b
B
--- file: c
C
--- file: f
F
--- mkdir: d
--- mkdir: h
--- dosattr: h 12
--- stdin
mv a d
mv b h
mv c f
mv f nul
ls d
echo $status
--- stdout

d/*.*
a               
0
--- stderr
moving a to d/a
moving b to h
mv: Access denied
moving c to f
moving f to nul
mv: Access denied

=== mv into a directory replaces an entry whose name differs only in case
--- drive: D
--- file: a
new a
--- file: b
new b
--- file: c
new c
--- file: sub/A
old A
--- file: sub/B
old B
--- file: D:C
old C
--- stdin
mv a sub
mv b . sub
mv c d:
echo $status
--- stdout
0
--- stderr
moving a to sub/a
moving b to sub/b
moving c to d:c
--- expect-file-raw: sub/A
new a
--- expect-file-raw: sub/B
new b
--- expect-file-raw: D:C
new c
--- expect-nofile: sub/a
--- expect-nofile: sub/b
--- expect-nofile: D:c
--- expect-nofile: a
--- expect-nofile: b
--- expect-nofile: c

=== a device is not moved, in any form
--- drive: D
--- file: a
A
--- mkdir: sub
--- stdin
mv con sub
echo $status
mv nul d:
mv prn.txt sub/x
mv aux new
mv nul a sub
echo $status
--- stdout
-1
-1
--- stderr
mv : con is a device, not moved
mv : nul is a device, not moved
mv : prn.txt is a device, not moved
mv : aux is a device, not moved
mv : nul is a device, not moved
--- expect-file-raw: a
A
--- expect-nofile: sub/CON
--- expect-nofile: D:NUL
--- expect-nofile: sub/x
--- expect-nofile: new
