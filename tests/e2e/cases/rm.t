Deleting with rm, del, era and erase.

=== each file deleted in turn; a failure is reported and the rest go on
--- file: a
--- file: b
--- mkdir: d
--- stdin
rm a nosuch d b
echo $status
--- stdout
-1
--- stderr
rm: File not found
rm: Access denied
--- expect-nofile: a
--- expect-nofile: b

=== every file deleted is status 0; no operands do nothing
--- file: a
--- file: b
--- stdin
rm a b
echo $status
rm
echo $status
--- stdout
0
0

=== del, era and erase are rm, and report as rm
--- file: a
--- file: b
--- file: c
--- stdin
del a
era b
ERASE c
del a
era b
erase c
--- stderr
rm: File not found
rm: File not found
rm: File not found
--- expect-nofile: a
--- expect-nofile: b
--- expect-nofile: c
--- status: 255

=== a read-only file is refused until it is writable
--- file: f
keep
--- stdin
chmod -w f
rm f
echo $status
chmod +w f
rm f
echo $status
--- stdout
-1
0
--- stderr
current attribute for f = 20
new attribute for f = 21
rm: Access denied
current attribute for f = 21
new attribute for f = 20
--- expect-nofile: f

=== -q asks, echoes each answer and reads it from standard input
--- file: a
--- file: b
--- file: c
--- file: answers
yn
--- stdin
rm -q a b < answers
echo $status
rm -Quiet c < answers
echo $status
--- stdout
yn-1
y0
--- stderr
delete a? (y or n) : 
delete b? (y or n) : 
delete c? (y or n) : 
--- expect-nofile: a
--- expect-file-raw: b

--- expect-nofile: c

=== -q on a console without a terminal reads end of input and keeps the file
--- file: a
--- stdin
rm -q a
echo $status
--- stdout
-1
--- stderr
delete a? (y or n) : 
--- expect-file-raw: a


=== an option after the first operand is a file name
--- file: a
--- file: -q
--- file: -x
--- stdin
rm a -q
rm -x
echo $status
--- stdout
0
--- expect-nofile: a
--- expect-nofile: -q
--- expect-nofile: -x
