Copies with cp and copy: where each file goes, what is said, the status.

=== cp to a new file copies the bytes exactly
--- file: a escaped
one\r\ntwo\x00\x1a\xff end
--- stdin
cp a b
echo $status
--- stdout
0
--- stderr
copying a to b
--- expect-file: b
one\r\ntwo\x00\x1a\xff end\n\

=== cp onto an existing file replaces its contents
--- file: a
new
--- file: b
old old old
--- stdin
cp a b
--- stderr
copying a to b
--- expect-file-raw: b
new

=== cp into a directory, with and without a trailing separator
--- file: a
text
--- mkdir: d
--- mkdir: e
--- stdin
cp a d
cp a e/
--- stderr
copying a to d/a
copying a to e/a
--- expect-file-raw: d/a
text
--- expect-file-raw: e/a
text

=== cp onto a drive alone goes to that drive's current directory
--- drive: D
--- mkdir: D:in
--- file: sub/a
text
--- stdin
d:
cd in
c:
cp sub/a d:
cp sub/a d:/
--- stderr
copying sub/a to d:a
copying sub/a to d:a
--- expect-file-raw: D:in/a
text
--- expect-nofile: D:a

=== cp onto a drive alone at its root
--- drive: D
--- file: sub/a
text
--- stdin
cp sub/a d:
cp sub/a D:/
--- stderr
copying sub/a to d:a
copying sub/a to D:a
--- expect-file-raw: D:a
text

=== several files into a directory; dots skipped, a directory named
--- file: a
A
--- file: b
B
--- mkdir: sub
--- mkdir: dst
--- stdin
cp a . sub .. b dst
echo $status
--- stdout
0
--- stderr
copying a to dst/a
cp : sub isn't a file
copying b to dst/b
--- expect-file-raw: dst/a
A
--- expect-file-raw: dst/b
B

=== several files onto a file copy nothing
--- file: x
X
--- file: y
Y
--- file: z
Z
--- stdin
cp x y z
echo $status
cp x y nowhere
echo $status
--- stdout
-1
-1
--- stderr
cp : z isn't a directory
cp : nowhere isn't a directory
--- expect-file-raw: z
Z

=== the first failure ends several copies
--- file: a
A
--- file: b
B
--- file: c
C
--- mkdir: dst/b
--- stdin
cp a b c dst
echo $status
--- stdout
-1
--- stderr
copying a to dst/a
copying b to dst/b
cp : can't open dst/b
cp: Access denied
--- expect-file-raw: dst/a
A
--- expect-nofile: dst/c

=== a missing source is reported and nothing is created
--- stdin
cp nosuch b
echo $status
copy nosuch b
--- stdout
-1
--- stderr
copying nosuch to b
cp : can't open nosuch
cp: File not found
copying nosuch to b
copy : can't open nosuch
copy: File not found
--- expect-nofile: b
--- status: 255

=== one source that is a directory fails to open
--- mkdir: d
--- stdin
cp d e
echo $status
--- stdout
-1
--- stderr
copying d to e
cp : can't open d
cp: Access denied
--- expect-nofile: e

=== a lone slash as the target names no file
--- file: a
A
--- stdin
cp a /
echo $status
--- stdout
-1
--- stderr
copying a to 
cp : can't open 
cp: File not found

=== usage with fewer than two operands
--- stdin
cp
cp a
copy a
echo $status
--- stdout
-1
--- stderr
cp : usage cp file1 [file2 . . fileN] target
cp : usage cp file1 [file2 . . fileN] target
cp : usage cp file1 [file2 . . fileN] target

=== a file copied onto itself stays whole, by any name
--- file: f
keep me
--- mkdir: sub
--- stdin
cp f f
echo $status
cp f ./f
cp f sub/../f
cp f F
cp F f
cp f c:
echo $status
--- stdout
-1
-1
--- stderr
copying f to f
cp : f and f are the same file
cp: Access denied
copying f to ./f
cp : f and ./f are the same file
cp: Access denied
copying f to sub/../f
cp : f and sub/../f are the same file
cp: Access denied
copying f to F
cp : f and F are the same file
cp: Access denied
copying F to f
cp : F and f are the same file
cp: Access denied
copying f to c:f
cp : f and c:f are the same file
cp: Access denied
--- expect-file-raw: f
keep me

=== a long host name copied onto its alias stays whole
--- file: f
notes
--- stdin
cp f "My Notes.txt"
cp "My Notes.txt" MYNOTE~1.TXT
cp MYNOTE~1.TXT "my notes.txt"
echo $status
--- stdout
-1
--- stderr
copying f to My Notes.txt
copying My Notes.txt to MYNOTE~1.TXT
cp : My Notes.txt and MYNOTE~1.TXT are the same file
cp: Access denied
copying MYNOTE~1.TXT to my notes.txt
cp : MYNOTE~1.TXT and my notes.txt are the same file
cp: Access denied
--- expect-file-raw: My Notes.txt
notes

=== a copy into a directory keeps the source's host name
--- file: x
mine
--- file: y
report
--- file: z
unrelated
--- mkdir: src
--- mkdir: dst
--- stdin
cp x "src/My Notes.txt"
cp y "src/report final.txt"
cp z "dst/report final copy.txt"
cp src/*.txt dst
--- stderr
copying x to src/My Notes.txt
copying y to src/report final.txt
copying z to dst/report final copy.txt
copying src/MYNOTE~1.TXT to dst/MYNOTE~1.TXT
copying src/REPORT~1.TXT to dst/REPORT~1.TXT
--- expect-file-raw: dst/My Notes.txt
mine
--- expect-file-raw: dst/report final.txt
report
--- expect-file-raw: dst/report final copy.txt
unrelated

=== a read-only destination is refused and kept
--- file: a
new
--- file: b
old
--- stdin
chmod -w b
cp a b
echo $status
--- stdout
-1
--- stderr
current attribute for b = 20
new attribute for b = 21
copying a to b
cp : can't open b
cp: Access denied
--- expect-file-raw: b
old

=== copy is cp
--- file: a
A
--- mkdir: d
--- stdin
copy a d
COPY a d/b
--- stderr
copying a to d/a
copying a to d/b
--- expect-file-raw: d/a
A
--- expect-file-raw: d/b
A

=== cp into a directory replaces an entry whose name differs only in case
--- file: a
new a
--- file: notes.txt
new notes
--- file: sub/A
old A
--- file: sub/NOTES.TXT
old notes
--- file: two/A
old A
--- file: l1
new long
--- file: l2
old long
--- stdin
cp l1 "My Notes.txt"
cp l2 "sub/my notes.TXT"
cp a sub
cp notes.txt a two
cp "My Notes.txt" sub
cp a d:
echo $status
--- drive: D
--- file: D:A
old A on d
--- stdout
0
--- stderr
copying l1 to My Notes.txt
copying l2 to sub/my notes.TXT
copying a to sub/a
copying notes.txt to two/notes.txt
copying a to two/a
copying My Notes.txt to sub/My Notes.txt
copying a to d:a
--- expect-file-raw: sub/A
new a
--- expect-file-raw: two/A
new a
--- expect-file-raw: two/notes.txt
new notes
--- expect-file-raw: sub/NOTES.TXT
old notes
--- expect-file-raw: sub/my notes.TXT
new long
--- expect-file-raw: D:A
new a
--- expect-nofile: sub/a
--- expect-nofile: two/a
--- expect-nofile: sub/My Notes.txt
--- expect-nofile: D:a

=== a device copied into a directory is the device there: nothing is made
--- drive: D
--- mkdir: sub
--- stdin
cp nul sub
cp prn.txt sub/
cp aux d:
cp con d:
echo $status
--- stdout
0
--- stderr
copying nul to sub/nul
copying prn.txt to sub/prn.txt
copying aux to d:aux
copying con to d:con
--- expect-nofile: sub/NUL
--- expect-nofile: sub/PRN
--- expect-nofile: sub/nul
--- expect-nofile: sub/prn.txt
--- expect-nofile: D:AUX
--- expect-nofile: D:CON

=== a file copied over a hidden or system file has normal attributes
--- file: a
new
--- file: h
old
--- file: s
old
--- dosattr: h 22
--- dosattr: s 24
--- stdin
cp a h
cp a s
chmod h s
--- stderr
copying a to h
copying a to s
current attribute for h = 20
new attribute for h = 20
current attribute for s = 20
new attribute for s = 20
--- expect-file-raw: h
new
