Text filters: cat, tee and y.

=== cat writes the named files in order and skips one it cannot open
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
0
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

=== tee without an operand or with a file it cannot create copies to standard output only
--- stdin
echo no name | tee
echo $status
echo bad place | tee nodir/f
echo $status
--- stdout
no name
0
bad place
0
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
0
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
