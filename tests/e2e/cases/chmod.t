Attributes with chmod, dates with touch.

=== chmod with file names only shows the attributes
--- file: f
--- file: .hidden
--- mkdir: d
--- stdin
chmod f HIDDEN~1 d
echo $status
--- stdout
0
--- stderr
current attribute for f = 20
new attribute for f = 20
current attribute for HIDDEN~1 = 22
new attribute for HIDDEN~1 = 22
current attribute for d = 10
new attribute for d = 10

=== each letter after + and after -; a clear stays in force for later files
--- file: f
--- stdin
chmod -w f +w f
chmod -r f +r f
chmod +h f -h f
chmod +s f -s f
chmod -a f +A f
chmod +HSr -W f
--- stderr
current attribute for f = 20
new attribute for f = 21
current attribute for f = 21
new attribute for f = 20
current attribute for f = 20
new attribute for f = 22
current attribute for f = 22
new attribute for f = 20
current attribute for f = 20
new attribute for f = 22
current attribute for f = 22
new attribute for f = 20
current attribute for f = 20
new attribute for f = 24
current attribute for f = 24
new attribute for f = 20
current attribute for f = 20
new attribute for f = 0
current attribute for f = 0
new attribute for f = 0
current attribute for f = 0
new attribute for f = 5

=== the masks add up along the line, clearing after setting
--- file: a
--- file: b
--- stdin
chmod -w a
chmod +w a -w b
chmod +h -h a
--- stderr
current attribute for a = 20
new attribute for a = 21
current attribute for a = 21
new attribute for a = 20
current attribute for b = 20
new attribute for b = 20
current attribute for a = 20
new attribute for a = 20

=== an invalid letter stops at once; earlier files keep their change
--- file: a
--- file: b
--- stdin
chmod -w a +x b
echo $status
chmod +w a
chmod +ahrsw
echo $status
chmod + a
chmod
echo $status
--- stdout
-1
0
-1
--- stderr
current attribute for a = 20
new attribute for a = 21
invalid attribute
current attribute for a = 21
new attribute for a = 20
current attribute for a = 20
new attribute for a = 20
Usage : chmod +|-[ahrsw] file [file ...]

=== a name DOS cannot find or change is reported and the status is -1
--- file: f
--- stdin
chmod nosuch f
echo $status
chmod -w nul
echo $status
--- stdout
-1
-1
--- stderr
chmod : file not found
current attribute for f = 20
new attribute for f = 20
current attribute for nul = 0
chmod : access denied

=== read-only is refused for writing, also by redirection and by cp
--- file: f
keep
--- file: g
other
--- stdin
chmod -w f
echo more >> f
echo new > f
cp g f
echo $status
--- stdout any
--- stderr any
--- expect-file-raw: f
keep

=== touch never creates, and says by its status whether every file was stamped
--- file: a
--- stdin
touch a nosuch
echo $status
touch a
echo $status
touch
echo $status
--- stdout
-1
0
0
--- expect-nofile: nosuch

=== touch stamps read-only and hidden files too
--- file: r
--- file: .hidden
--- stdin
chmod -w r
touch r HIDDEN~1
echo $status
--- stdout
0
--- stderr
current attribute for r = 20
new attribute for r = 21
