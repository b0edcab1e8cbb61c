Text filters: cat, tee and y.

=== cat writes the named files in order, skips one it cannot open and fails
--- file: a
one
--- file: c
three
--- stdin
cat a nosuch c
echo $status
--- stdout
one
three
-1
--- stderr
can't open nosuch

=== cat keeps UTF-8 and bytes above 7Fh, drops CR and NUL, ends at Ctrl-Z
--- file: t escaped
gr\xc3\xbc\xc3\x9fe \xe2\x82\xac\r\nx\x9ay\x00z\xff\nlast\x1ahidden\n
--- stdin
cat t
cat t > copy
--- stdout
gr\xc3\xbc\xc3\x9fe \xe2\x82\xac
x\x9ayz\xff
last\
--- expect-file: copy
gr\xc3\xbc\xc3\x9fe \xe2\x82\xac
x\x9ayz\xff
last\

=== cat without operands copies its standard input
--- file: a
from a file
--- stdin
cat < a
echo piped | cat
cat
echo status $status
--- stdout
from a file
piped
status 0

=== cat passes a long line on whole, without a break where its pieces join
--- file: long noeol repeat 3000
0123456789
--- file: end
!
--- stdin
cat long end > out
dump out 0752:0006 0 2
--- stdout
0752:0006  30 31 32 33 34 35 36 37 38 39 21 0D 0A            0123456789!..

=== cat of a 6 MB file gives every line, each ended by CR LF
--- file: big repeat 100000
line of thirty characters ..!
--- file: end
last
--- stdin
cat big big end > out
fgrep last out
dump out 47 77 32
--- stdout
out 200001: last
F000:4D00  21 0D 0A 6C 69 6E 65 20 6F 66 20 74 68 69 72 74   !..line of thirt
F000:4D10  79 20 63 68 61 72 61 63 74 65 72 73 20 2E 2E 21   y characters ..!

=== tee copies to standard output and into its file
--- stdin
echo through | tee file
cat file
--- stdout
through
through

=== tee uses only its first operand
--- file: second
kept
--- stdin
echo x | tee first second
cat second
--- stdout
x
kept
--- expect-file: first
x
--- expect-file-raw: second
kept

=== tee without an operand or with a file it cannot create copies to standard output only, and fails
--- stdin
echo no name | tee
echo $status
echo bad place | tee nodir/f
echo $status
--- stdout
no name
-1
bad place
-1
--- stderr
can't open 
can't open nodir/f

=== tee with its standard output on a file: both files get the same text
--- file: t escaped noeol
caf\xc3\xa9\nend\n
--- stdin
tee mine < t > theirs
--- expect-file: mine
caf\xc3\xa9
end
--- expect-file: theirs
caf\xc3\xa9
end

=== y writes all of standard input before the named files
--- file: a
file a
--- file: b
file b
--- stdin
echo input | y a b
echo input | y a nosuch b > out
echo $status
cat out
--- stdout
input
file a
file b
-1
input
file a
file b
--- stderr
can't open nosuch

=== y without operands copies standard input, UTF-8 included
--- file: t escaped noeol
\xe2\x86\x92 right\r\nsecond
--- stdin
y < t
echo status $status
--- stdout
\xe2\x86\x92 right
secondstatus 0

=== a failed write ends cat, y and tee with a message and status -1
--- env: DOSDRIVES=C:{C};F:/dev
--- file: a
text
--- stdin
cat a > f:full
echo cat $status
y a < a > f:full
echo y $status
echo y2 | y > f:full
echo y2 $status
tee f:full < a
echo tee file $status
tee copy < a > f:full
echo tee stdout $status
cat copy
--- stdout
cat -1
y -1
y2 -1
text
tee file -1
tee stdout -1
text
--- stderr
cat : can't write stdout
y : can't write stdout
y : can't write stdout
tee : can't write f:full
tee : can't write stdout

=== a write that comes back short on a full disk is reported by each command
--- limit: fsize=4096
--- file: big repeat 500
0123456789
--- stdin
cat big > out
echo cat $status
tee copy < big > nul
echo tee $status
y < big > out
echo y $status
fgrep 0 big > out
echo fgrep $status
more big > out
echo more $status
dump big > out
echo dump $status
--- stdout
cat -1
tee -1
y -1
fgrep -1
more -1
dump -1
--- stderr
cat : can't write stdout
tee : can't write copy
y : can't write stdout
fgrep : can't write stdout
more : can't write stdout
dump : can't write stdout

=== every filter refuses to read the file it writes: that input is skipped and the status is -1
--- file: a.txt
one
--- file: b.txt
two
--- stdin
cat a.txt >> a.txt
echo cat $status
cat < a.txt >> a.txt
echo cat stdin $status
cat b.txt A.TXT b.txt >> a.txt
echo cat three $status
more a.txt >> a.txt
echo more $status
more < a.txt >> a.txt
echo more stdin $status
fgrep o a.txt >> a.txt
echo fgrep $status
fgrep o < a.txt >> a.txt
echo fgrep stdin $status
y a.txt < nul >> a.txt
echo y $status
y < a.txt >> a.txt
echo y stdin $status
tee b.txt < a.txt >> a.txt
echo tee $status
tee b.txt < b.txt
echo tee its file $status
cat b.txt | tee c.txt > b.txt
echo tee other $status
--- stdout
cat -1
cat stdin -1
cat three -1
more -1
more stdin -1
fgrep -1
fgrep stdin -1
y -1
y stdin -1
tee -1
tee its file -1
tee other 0
--- stderr
cat : a.txt is the output file
cat : stdin is the output file
cat : A.TXT is the output file
more : a.txt is the output file
more : stdin is the output file
fgrep : a.txt is the output file
fgrep : stdin is the output file
cat : a.txt is the output file
y : stdin is the output file
tee : stdin is the output file
tee : stdin is the output file
--- expect-file: a.txt
one\n\
two
two
\r\n\
--- expect-file: b.txt
two
--- expect-file: c.txt
two

=== a stage that names the pipe file it writes is refused
--- stdin
echo one | cat /tmp/shtmp1 | cat
cat /tmp/shtmp1 | fgrep x
echo $status
echo two | cat /tmp/shtmp1 /tmp/shtmp2 | cat
--- stdout
one
1
two
--- stderr
cat : /tmp/shtmp1 is the output file
cat : /tmp/shtmp2 is the output file

=== a file that cannot be read is reported by every filter, after what came before it, with -1
--- symlink: mem /proc/self/mem
--- file: a
one
--- stdin
cat a mem a
echo cat $status
cat < mem
echo cat stdin $status
y a < mem
echo y $status
tee copy < mem
echo tee $status
more a mem > out
echo more $status
more < mem > out2
echo more stdin $status
fgrep o a mem a
echo fgrep $status
fgrep o < mem
echo fgrep stdin $status
--- stdout
one
one
cat -1
cat stdin -1
one
y -1
tee -1
more -1
more stdin -1
a 1: one
a 1: one
fgrep -1
fgrep stdin -1
--- stderr
cat : error reading mem
cat : error reading stdin
y : error reading stdin
tee : error reading stdin
more - error on fseek
more : error reading mem
more : error reading stdin
fgrep : error reading mem
fgrep : error reading stdin
--- expect-file: out
one
\r\n\
--- expect-file: out2
\r\n\
