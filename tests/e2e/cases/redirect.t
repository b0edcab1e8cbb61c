=== > writes a file, spelled three ways
--- stdin
echo one > a
echo two >b
> c echo three
--- expect-file: a
one
--- expect-file: b
two
--- expect-file: c
three

=== > empties an existing file
--- file: f
old text
--- stdin
echo new > f
--- expect-file: f
new

=== >> appends and creates a missing file
--- file: f
first
--- stdin
echo second >> f
echo third >>f
echo made >> g
--- expect-file: f
first\n\
second
third
--- expect-file: g
made

=== >> keeps the lines another writer appends meanwhile
--- file: both
#!/bin/sh
echo a
echo b >> log
echo c
--- mode: both 755
--- file: log
start
--- stdin
both >> log
--- expect-file-raw: log
start
a
b
c

=== a redirection alone creates or empties the file and runs nothing
--- file: old
full
--- stdin
> new
> old
>> also
error
--- stdout
return code of last command 0
--- expect-file: new
--- expect-file: old
--- expect-file: also

=== > leaves standard error on the console
--- stdin
version > f
--- stderr
SHELL VERSION 2.9
--- expect-file: f

=== >& sends standard output and standard error to the file
--- stdin
version >& log
echo out >&log
--- expect-file: log
out

=== >>& appends both
--- file: log
start
--- stdin
version >>& log
echo out >>&log
--- expect-file: log
start\n\
SHELL VERSION 2.9
out

=== < reads the file
--- file: in
hello big world
--- stdin
read a b < in
read c <in
< in read d
echo $a - $b - $c - $d
--- stdout
hello - big world - hello big world - hello big world

=== < and > together
--- file: in
word
--- stdin
read x < in > out
echo x=$x
--- stdout
x=word
--- expect-file: out

=== with two outputs the last one wins
--- stdin
echo hi > first > second
--- expect-file: first
--- expect-file: second
hi

=== after >& handle 2 follows the last output file
--- stdin
version >& a > b
version > c >>& d
--- expect-file: a
--- expect-file: b
SHELL VERSION 2.9
--- expect-file: c
--- expect-file: d
SHELL VERSION 2.9

=== operator characters inside or around quoted words are ordinary
--- stdin
echo '>x' ">y" a>b 2>f x<y
--- stdout
>x >y a>b 2>f x<y
--- expect-nofile: x
--- expect-nofile: y
--- expect-nofile: b
--- expect-nofile: f

=== a missing input file runs nothing and the handles come back
--- stdin
echo before
read x < missing
error
echo after
--- stdout
before
return code of last command 0
after
--- stderr
missing: File not found

=== an output file that cannot be created runs nothing
--- stdin
echo x > nodir/f
echo after
echo more > nodir\\f
--- stdout
after
--- stderr
nodir/f: Path not found
nodir\f: Path not found
--- expect-nofile: nodir

=== a name holding a quote is never created, and the command does not run
--- file: old"q
kept
--- file: a.txt
a
--- stdin
echo x > "my notes.txt"
echo y >> "b.txt"
echo z >& 'c"d'
md 'e"f'
echo md $status
mv a.txt 'g"h'
echo mv $status
cat 'old"q'
ls -c
--- stdout
md -1
mv -1
kept

*.*
a.txt           
old_q~1         
tmp/            
\r\n\
--- stderr
"my notes.txt": Path not found
"b.txt": Path not found
'c"d': Path not found
mkdir : path not found
moving a.txt to g"h
mv: Path not found

=== earlier redirections of a failing command have taken effect
--- file: f
full
--- stdin
echo x > f < missing
echo next
--- stdout
next
--- stderr
missing: File not found
--- expect-file: f

=== a failed redirection leaves status alone
--- stdin
read x < nul
error > nodir/x
error
--- stdout
return code of last command 1
--- stderr
nodir/x: Path not found
--- status: 1

=== an operator without a name runs nothing
--- stdin
echo x >
echo x >>&!
echo x <
echo x <<
> 
echo after
--- stdout
after
--- stderr
redirect : missing name after >
redirect : missing name after >>&!
redirect : missing name after <
redirect : missing delimiter after <<
redirect : missing name after >

=== an unclosed quoted word after splitting is refused
--- stdin
echo 'a\\' b
echo after
--- stdout
after
--- stderr
No closing quotes on command line

=== noclobber: > and >& refuse an existing file
--- file: old
keep
--- stdin
set NOCLOBBER=1
echo x > old
version >& old
echo x > new
--- stderr
redirect : old exists
redirect : old exists
--- expect-file-raw: old
keep
--- expect-file: new
x

=== noclobber: >> and >>& refuse a missing file
--- file: old
keep
--- stdin
set NOCLOBBER=1
echo x >> new
version >>& new2
echo more >> old
--- stderr
redirect : new doesn't exist
redirect : new2 doesn't exist
--- expect-nofile: new
--- expect-nofile: new2
--- expect-file: old
keep\n\
more

=== noclobber: ! overrides it for the command
--- file: old
keep
--- file: old2
keep
--- stdin
set NOCLOBBER=1
echo x >! old
version >&! old2
echo y >>! new
version >>&!new2
echo z > old
--- stderr
redirect : old exists
--- expect-file: old
x
--- expect-file: old2
SHELL VERSION 2.9
--- expect-file: new
y
--- expect-file: new2
SHELL VERSION 2.9

=== noclobber: the ! counts for the rest of the command
--- file: a
keep
--- file: b
keep
--- stdin
set NOCLOBBER=1
echo x >! a > b
--- expect-file: a
--- expect-file: b
x

=== noclobber: any value beginning with 1 sets it
--- file: old
keep
--- stdin
set NOCLOBBER=10
echo x > old
set NOCLOBBER=0
echo y > old
echo z >> new
set NOCLOBBER=
echo w >> new2
--- stderr
redirect : old exists
--- expect-file: old
y
--- expect-file: new
z
--- expect-file: new2
w

=== noclobber from the host environment
--- env: NOCLOBBER=1
--- file: old
keep
--- stdin
echo x > old
--- stderr
redirect : old exists
--- expect-file-raw: old
keep

=== redirecting to a device
--- stdin
echo gone > nul
version >& nul
echo shown > con
--- stdout
shown

=== noclobber: a device is no existing file
--- file: old
keep
--- stdin
set NOCLOBBER=1
echo gone > nul
version >& NUL.TXT
echo shown > con
echo joined >& Con:
echo appended >> con
echo x > old
--- stdout
shown
joined
appended
--- stderr
redirect : old exists
--- expect-file-raw: old
keep
