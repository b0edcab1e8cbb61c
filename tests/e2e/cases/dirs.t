=== cd, md and rd without an argument give their usage and status 0
--- stdin
cd
echo $status
chdir
md
mkdir
echo $status
rd
rmdir
echo $status
--- stdout
0
0
0
--- stderr
usage : cd newdir
usage : cd newdir
usage : md newdir
usage : md newdir
usage : rmdir directoryusage : rmdir directory\

=== md, cd and rd on the path as typed, and DOS's refusals in the shell's words
--- file: full/f.txt
x
--- stdin
md sub
echo md sub $status
md sub
echo md again $status
md no/such
echo md deep $status
cd sub extra words
pwd
cd nowhere
echo cd nowhere $status
cd ..
pwd
cd full/f.txt
echo cd file $status
cd q:/x
echo cd q $status
rd full
echo rd full $status
rd sub
echo rd sub $status
rd sub
echo rd again $status
rd /
echo rd root $status
cd full
rd c:/full
echo rd current $status
cd \\
MD Upper
MD Upper\\Name
CD upper/name
pwd
--- stdout
md sub 0
md again -1
md deep -1
/sub
cd nowhere -1
/
cd file -1
cd q -1
rd full -1
rd sub 0
rd again -1
rd root -1
rd current -1
/upper/name
--- stderr
mkdir : access denied
mkdir : path not found
chdir : path not found
chdir : path not found
chdir : invalid drive
rmdir : access denied
rmdir : path not found
rmdir : access denied
rmdir : can't remove current directory

=== md, cd and rd take a trailing separator alike
--- file: f.txt
x
--- stdin
md newd/
echo md slash $status
md two\\
echo md backslash $status
md deep//
echo md two slashes $status
md newd/
echo md existing $status
md f.txt/
echo md file $status
md /
echo md root $status
cd newd/
pwd
cd ..
rd newd/
echo rd $status
ls -c
--- stdout
md slash 0
md backslash 0
md two slashes 0
md existing -1
md file -1
md root -1
/newd
rd 0

*.*
deep/           
f.txt           
tmp/            
two/            
\r\n\
--- stderr
mkdir : access denied
mkdir : access denied
mkdir : access denied

=== cd into a directory the user may not search is refused
--- strict-permissions
--- mkdir: shut
--- mkdir: readonly/inner
--- mode: shut 0
--- mode: readonly 444
--- stdin
cd shut
echo cd shut $status
cd readonly
echo cd readonly $status
pushd shut
echo pushd $status
dirs
pwd
--- stdout
cd shut -1
cd readonly -1
pushd -1
/
--- stderr
chdir : access denied
chdir : access denied
pushd : access denied

=== a long host name is reached and shown by its alias
--- mkdir: Long Directory Name/inner
--- stdin
cd "Long Directory Name"
pwd
cd /longdi~1/inner
pwd
pushd /
dirs
--- stdout
/longdi~1
/longdi~1/inner
\LONGDI~1\INNER

=== cd with a drive changes that drive's directory, not the current drive
--- drive: D
--- mkdir: D:work/deeper
--- mkdir: sub
--- stdin
cd d:/work
pwd
cd sub
d:
pwd
cd deeper
pwd
c:
pwd
D:
pwd
--- stdout
/
/work
/work/deeper
/sub
/work/deeper

=== the drive commands on a mounted and an unmounted drive, in either case
--- drive: D
--- mkdir: sub
--- stdin
cd sub
q:
echo q $status
Q:
echo Q $status
pwd
c: x
echo c x $status
d: x y
echo d x y $status
pwd
d:
echo d $status
pwd
c:
echo c $status
pwd
--- stdout
q -1
Q -1
/sub
c x -1
d x y -1
/sub
d 0
/
c 0
/sub
--- stderr
q: : invalid drive
Q: : invalid drive

=== pushd ten times, the eleventh refused without moving, then popd back
--- mkdir: a/b/c/d/e/f/g/h/i/j/k
--- stdin
pushd a
pushd b
pushd c
pushd d
pushd e
pushd f
pushd g
pushd h
pushd i
pushd j
echo ten $status
pushd k
echo eleven $status
pwd
dirs
popd
popd
popd
popd
popd
popd
popd
popd
popd
pwd
popd
echo last $status
pwd
popd
echo empty $status
dirs
--- stdout
ten 0
\r\n\
eleven -1
/a/b/c/d/e/f/g/h/i/j
\A\B\C\D\E\F\G\H\I
\A\B\C\D\E\F\G\H
\A\B\C\D\E\F\G
\A\B\C\D\E\F
\A\B\C\D\E
\A\B\C\D
\A\B\C
\A\B
\A
\\
/a
last 0
/
\r\n\
empty -1
--- stderr
pushd : dir stack overflow\
popd : dir stack underflow\

=== dirs shows DOS's capitals and backslashes, pwd the shell's form
--- mkdir: x/a/b
--- stdin
cd x
pushd a
pushd b
pwd
dirs
--- stdout
/x/a/b
\X\A
\X

=== pushd to a missing directory leaves the stack as it was
--- stdin
pushd nosuchdir
echo $status
dirs
pwd
--- stdout
-1
/
--- stderr
pushd : path not found

=== pushd without an argument: usage on the screen, the line end on standard output
--- stdin
pushd
echo $status
pushd > f
--- stdout
\r\n\
-1
--- stderr
usage : pushd newdirusage : pushd newdir\
--- expect-file: f
\r\n\
--- status: 255

=== popd after the saved directory was removed still drops it
--- mkdir: keep
--- stdin
cd keep
pushd /
rd keep
popd
echo $status
pwd
dirs
popd
echo $status
--- stdout
-1
/

-1
--- stderr
popd : path not found
popd : dir stack underflow\

=== popd goes back on the drive that is current then
--- drive: D
--- mkdir: sub
--- mkdir: D:sub
--- stdin
cd sub
pushd /
d:
popd
echo $status
pwd
c:
pwd
--- stdout
0
/sub
/

=== du names its drive by the first character of its argument
--- drive: D
--- stdin
du
du d:
du d
du D:/anything
du a: b:
du q:
echo q $status
du 1
echo $status
--- stdout
{N} out of {N} bytes available on C:
{N} out of {N} bytes available on D:
{N} out of {N} bytes available on D:
{N} out of {N} bytes available on D:
{N} out of {N} bytes available on C:
q 0
-1
--- stderr
du : bad drive 1\

=== du reports the current drive after a change of drive
--- drive: D
--- stdin
d:
du
--- stdout
{N} out of {N} bytes available on D:

=== du gives the host filesystem's true total, past any 32-bit figure
--- drive: D
--- stdin
du
du d
--- stdout
{N} out of {TOTAL:C} bytes available on C:
{N} out of {TOTAL:D} bytes available on D:

=== a word of a digit and a colon is no drive command
--- stdin
1:
echo $status
pwd
--- stdout
666
/
--- stderr
1:: Invalid drive

=== pushd, dirs, popd and pwd on paths longer than DOS's own buffers
--- mkdir: deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012/level013/level014
--- stdin
cd deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012
pushd level013/level014
pwd
dirs
pushd /
dirs
popd
pwd
popd
pwd
cd \\deep\\level001\\level002\\level003\\level004\\level005\\level006\\level007\\level008\\level009\\level010\\level011\\level012\\level013\\level014
pwd
--- stdout
/deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012/level013/level014
\DEEP\LEVEL001\LEVEL002\LEVEL003\LEVEL004\LEVEL005\LEVEL006\LEVEL007\LEVEL008\LEVEL009\LEVEL010\LEVEL011\LEVEL012
\DEEP\LEVEL001\LEVEL002\LEVEL003\LEVEL004\LEVEL005\LEVEL006\LEVEL007\LEVEL008\LEVEL009\LEVEL010\LEVEL011\LEVEL012\LEVEL013\LEVEL014
\DEEP\LEVEL001\LEVEL002\LEVEL003\LEVEL004\LEVEL005\LEVEL006\LEVEL007\LEVEL008\LEVEL009\LEVEL010\LEVEL011\LEVEL012
/deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012/level013/level014
/deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012
/deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012/level013/level014
