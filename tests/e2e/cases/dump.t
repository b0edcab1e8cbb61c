dump and hd: the start, the count, the lines and the error table.

=== dump alone writes its usage and gives -1
--- stdin
dump
echo $status
--- stdout
-1
--- stderr
Usage: dump filespec [block [page]] | [segment:[offset]] [count]
Where a block is 64K bytes and a page is 256 bytes.
Segment:offset are standard 8086 notation in hexadecimal.
Count is the number of bytes to dump in decimal.

=== a file of 20 bytes gives two lines; the last one leaves the missing bytes blank
--- file: f escaped noeol
Hello, world!\r\n\x1a\xc1A\r\x00\xff
--- stdin
hd f
echo $status
--- stdout
0000:0000  48 65 6C 6C 6F 2C 20 77 6F 72 6C 64 21 0D 0A 1A   Hello, world!...
0000:0010  C1 41 0D 00 FF                                    AA...
0

=== the block and page form, the segment:offset form and the count
--- file: f repeat 50000
0123456789abcde
--- stdin
dump f 1 0 1
dump f 0 2 17
dump f B800:0010 0 0
dump f 1000: 0 16
dump f 0FFF:FFF0 0 32
dump f :20 0 1
--- stdout
1000:0000  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
0000:0200  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
0000:0210  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
B800:0010  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
1000:0000  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
0FFF:FFF0  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
1FFF:0000  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
0000:0020  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.

=== a dump with a count leaves the next one to start afresh and run to the end
--- file: f repeat 3
0123456789abcde
--- file: g
short
--- stdin
dump f 0 0 20
echo $status
dump g
--- stdout
0000:0000  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
0000:0010  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
0
0000:0000  73 68 6F 72 74 0A                                 short.

=== the error table
--- file: f
x
--- stdin
dump nosuch
echo $status
dump f x
dump f 0 x
dump f 1 0 y
dump f 99999999999999999999
dump f -1
echo $status
dump f 00
echo $status
--- stdout
-1
-1
0000:0000  78 0A                                             x.
0
--- stderr
ERR: cannot open nosuch #2
ERR: invalid block x
ERR: invalid page x
ERR: invalid count y
ERR: invalid block 99999999999999999999
ERR: positioning to -1 #5

=== block 65537 is 4 GiB and 64K in, not block 1
--- file: disk repeat 4097
0123456789abcde
--- size: disk 4295032848
--- stdin
dump disk 1 0 1
dump disk 65537 0 1
dump disk 65537 1
echo $status
--- stdout
1000:0000  30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 0A   0123456789abcde.
1000:0000  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   ................
0

=== a failed write ends dump with a message and status -1
--- env: DOSDRIVES=C:{C};F:/dev
--- file: f
text
--- stdin
dump f > f:full
echo $status
--- stdout
-1
--- stderr
dump : can't write stdout
