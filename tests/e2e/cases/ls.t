=== ls of an empty root finds nothing; an empty subdirectory shows only its heading
--- drive: D
--- mkdir: empty
--- stdin
ls d:
echo $status
d:
ls
echo $status
c:
ls empty
echo $status
--- stdout
-1
-1

empty/*.*

0
--- stderr
ls : no files matching d:/*.*
ls : no files matching *.*

=== three entries in a row of four, one a line with -c, and a full row
--- file: three/a.c
--- file: three/b.c
--- file: three/readme
--- file: four/a.c
--- file: four/b.c
--- file: four/c.c
--- file: four/readme
--- stdin
ls three
ls -c three
DIR four
echo $status
--- stdout

three/*.*
a.c             b.c             readme          

three/*.*
a.c             
b.c             
readme          


four/*.*
a.c             b.c             c.c             readme          

0

=== a directory of 300 entries is listed whole
--- mkdir: big
--- file: s1.sh
s2 $1 0
s2 $1 1
s2 $1 2
s2 $1 3
s2 $1 4
s2 $1 5
s2 $1 6
s2 $1 7
s2 $1 8
s2 $1 9
--- file: s2.sh
> big/a.$1$2
> big/b.$1$2
> big/c.$1$2
> big/d.$1$2
> big/e.$1$2
> big/f.$1$2
> big/g.$1$2
> big/h.$1$2
> big/i.$1$2
> big/j.$1$2
--- stdin
s1 p
s1 q
s1 r
ls big
echo $status
--- stdout

big/*.*
a.p0            a.p1            a.p2            a.p3            
a.p4            a.p5            a.p6            a.p7            
a.p8            a.p9            a.q0            a.q1            
a.q2            a.q3            a.q4            a.q5            
a.q6            a.q7            a.q8            a.q9            
a.r0            a.r1            a.r2            a.r3            
a.r4            a.r5            a.r6            a.r7            
a.r8            a.r9            b.p0            b.p1            
b.p2            b.p3            b.p4            b.p5            
b.p6            b.p7            b.p8            b.p9            
b.q0            b.q1            b.q2            b.q3            
b.q4            b.q5            b.q6            b.q7            
b.q8            b.q9            b.r0            b.r1            
b.r2            b.r3            b.r4            b.r5            
b.r6            b.r7            b.r8            b.r9            
c.p0            c.p1            c.p2            c.p3            
c.p4            c.p5            c.p6            c.p7            
c.p8            c.p9            c.q0            c.q1            
c.q2            c.q3            c.q4            c.q5            
c.q6            c.q7            c.q8            c.q9            
c.r0            c.r1            c.r2            c.r3            
c.r4            c.r5            c.r6            c.r7            
c.r8            c.r9            d.p0            d.p1            
d.p2            d.p3            d.p4            d.p5            
d.p6            d.p7            d.p8            d.p9            
d.q0            d.q1            d.q2            d.q3            
d.q4            d.q5            d.q6            d.q7            
d.q8            d.q9            d.r0            d.r1            
d.r2            d.r3            d.r4            d.r5            
d.r6            d.r7            d.r8            d.r9            
e.p0            e.p1            e.p2            e.p3            
e.p4            e.p5            e.p6            e.p7            
e.p8            e.p9            e.q0            e.q1            
e.q2            e.q3            e.q4            e.q5            
e.q6            e.q7            e.q8            e.q9            
e.r0            e.r1            e.r2            e.r3            
e.r4            e.r5            e.r6            e.r7            
e.r8            e.r9            f.p0            f.p1            
f.p2            f.p3            f.p4            f.p5            
f.p6            f.p7            f.p8            f.p9            
f.q0            f.q1            f.q2            f.q3            
f.q4            f.q5            f.q6            f.q7            
f.q8            f.q9            f.r0            f.r1            
f.r2            f.r3            f.r4            f.r5            
f.r6            f.r7            f.r8            f.r9            
g.p0            g.p1            g.p2            g.p3            
g.p4            g.p5            g.p6            g.p7            
g.p8            g.p9            g.q0            g.q1            
g.q2            g.q3            g.q4            g.q5            
g.q6            g.q7            g.q8            g.q9            
g.r0            g.r1            g.r2            g.r3            
g.r4            g.r5            g.r6            g.r7            
g.r8            g.r9            h.p0            h.p1            
h.p2            h.p3            h.p4            h.p5            
h.p6            h.p7            h.p8            h.p9            
h.q0            h.q1            h.q2            h.q3            
h.q4            h.q5            h.q6            h.q7            
h.q8            h.q9            h.r0            h.r1            
h.r2            h.r3            h.r4            h.r5            
h.r6            h.r7            h.r8            h.r9            
i.p0            i.p1            i.p2            i.p3            
i.p4            i.p5            i.p6            i.p7            
i.p8            i.p9            i.q0            i.q1            
i.q2            i.q3            i.q4            i.q5            
i.q6            i.q7            i.q8            i.q9            
i.r0            i.r1            i.r2            i.r3            
i.r4            i.r5            i.r6            i.r7            
i.r8            i.r9            j.p0            j.p1            
j.p2            j.p3            j.p4            j.p5            
j.p6            j.p7            j.p8            j.p9            
j.q0            j.q1            j.q2            j.q3            
j.q4            j.q5            j.q6            j.q7            
j.q8            j.q9            j.r0            j.r1            
j.r2            j.r3            j.r4            j.r5            
j.r6            j.r7            j.r8            j.r9            

0

=== the four orders: names, names reversed, newest and oldest first
--- file: t/a.c
a
--- file: t/late.c
late
--- file: t/mid.c
mid
--- file: t/new.c
new
--- file: t/old.c
old
--- mtime: t/a.c 2020-02-03 04:05:06
--- mtime: t/late.c 2050-01-01 00:00:00
--- mtime: t/mid.c {YEAR}-01-02 03:04:06
--- mtime: t/new.c {YEAR}-01-02 03:04:07
--- mtime: t/old.c 2019-05-06 07:08:10
--- stdin
cd t
ls -cq
ls -cq -r
ls -cq -r -r
ls -cq -t
ls -cq -t -r
ls -cq -tr
ls -cq -r -t
ls -cqT
echo end
--- stdout
a.c             
late.c          
mid.c           
new.c           
old.c           

old.c           
new.c           
mid.c           
late.c          
a.c             

a.c             
late.c          
mid.c           
new.c           
old.c           

late.c          
mid.c           
new.c           
a.c             
old.c           

old.c           
a.c             
new.c           
mid.c           
late.c          

old.c           
a.c             
new.c           
mid.c           
late.c          

late.c          
mid.c           
new.c           
a.c             
old.c           

late.c          
mid.c           
new.c           
a.c             
old.c           

end

=== the long format: attributes, sizes, dates in and out of this year, the totals
--- drive: D
--- file: t/a.c
a
--- file: t/late.c
late
--- file: t/mid.c
mid
--- file: t/new.c
new
--- file: t/old.c
old
--- mkdir: t/sub
--- mode: t/old.c 444
--- mtime: t/a.c 2020-02-03 04:05:06
--- mtime: t/late.c 2050-01-01 00:00:00
--- mtime: t/mid.c {YEAR}-01-02 03:04:06
--- mtime: t/new.c {YEAR}-01-02 03:04:07
--- mtime: t/old.c 2019-05-06 07:08:10
--- mtime: t/sub {YEAR}-12-31 23:59:58
--- stdin
du d:
ls -l t
ls -lc t/*.c
ls -cl t/sub t/a.c
--- stdout
{N} out of {N} bytes available on D:

t/*.*
-rw-a a.c          2      02/120       -rw-a late.c       5      01/150       
-rw-a mid.c        4      01/02 03:04 -rw-a new.c        4      01/02 03:04 
-r--a old.c        4      05/119       drw-- sub/                12/31 23:59 

19 bytes in 8 files {N} out of {N} bytes available on C:

t/*.c
-rw-a a.c          2      02/120       
-rw-a late.c       5      01/150       
-rw-a mid.c        4      01/02 03:04 
-rw-a new.c        4      01/02 03:04 
-r--a old.c        4      05/119       

19 bytes in 5 files {N} out of {N} bytes available on C:

t/sub/*.*

0 bytes in 2 files {N} out of {N} bytes available on C:

t/a.c
-rw-a a.c          2      02/120       

2 bytes in 1 files {N} out of {N} bytes available on C:

=== -R lists a three-level tree, each directory after its parent
--- file: r/top.c
--- file: r/one/a.c
--- file: r/one/two/b.c
--- file: r/one/two/three/c.c
--- mkdir: r/x
--- stdin
ls -R r
echo $status
cd r
ls -R
echo end
--- stdout

r/*.*
one/            top.c           x/              

r/one/*.*
a.c             two/            

r/one/two/*.*
b.c             three/          

r/one/two/three/*.*
c.c             

r/x/*.*

0

*.*
one/            top.c           x/              

one/*.*
a.c             two/            

one/two/*.*
b.c             three/          

one/two/three/*.*
c.c             

x/*.*

end

=== -R follows a pattern's directory, whatever the pattern's last part
--- file: src/lib/x.c
--- file: src/main.c
--- stdin
ls -R s*
ls -R sr?
ls -R src/l*
--- stdout

s*
src/            

src/*.*
lib/            main.c          

src/lib/*.*
x.c             

sr?
src/            

src/*.*
lib/            main.c          

src/lib/*.*
x.c             

src/l*
lib/            

src/lib/*.*
x.c             

=== hidden files with and without -a, and wildcards after -a and -R
--- file: h/.secret
--- file: h/plain.txt
--- stdin
cd h
ls
echo x s*
ls -a
echo x s*
ls
echo x s*
ls -R
echo x s*
--- stdout

*.*
plain.txt       
x s*

*.*
plain.txt       secret~1        
x SECRET~1

*.*
plain.txt       
x s*

*.*
plain.txt       secret~1        
x SECRET~1

=== long host names are shown by their aliases, names sorted in DOS's capitals
--- file: n/LongerName.txt
--- mkdir: n/Documents
--- file: n/_a
--- file: n/b
--- stdin
ls n
echo end
--- stdout

n/*.*
b               docume~1/       longer~1.txt    _a              

end

=== option conflicts stop the command, listings already made stay
--- file: three/a.c
--- stdin
ls -ql
echo $status
ls -lq
echo $status
ls -l -q
echo $status
ls three -qxl
echo $status
--- stdout
-1
-1
-1

three/*.*
a.c             
-1
--- stderr
ls : verbose and quiet conflict
ls : quiet and verbose conflict
ls : quiet and verbose conflict
ls : verbose and quiet conflict

=== options at the end list everything once more; other letters are ignored
--- file: t/a.c
a
--- file: t/b.c
bb
--- mtime: t/a.c 2020-02-03 04:05:06
--- mtime: t/b.c 2021-03-04 05:06:07
--- stdin
cd t
ls -x
ls a.c -l
--- stdout

*.*
a.c             b.c             

a.c
a.c             

*.*
-rw-a a.c          2      02/120       -rw-a b.c          3      03/121       

5 bytes in 4 files {N} out of {N} bytes available on C:

=== patterns: a root, a drive alone, a drive root, a directory, a file, wildcards
--- drive: D
--- file: f.c
--- file: sub/in.c
--- file: D:dd.c
--- stdin
ls /
ls \\
cd sub
ls c:
ls c:/
ls C:\\
ls ..
ls c:in.c
ls /sub/*.c
ls nothing c:
echo $status
ls c: nothing
echo $status
ls q: c:
echo $status
ls 1:
echo $status
ls d:
--- stdout

/*.*
f.c             sub/            tmp/            

\\/*.*
f.c             sub/            tmp/            

c:/SUB/*.*
in.c            

c:/*.*
f.c             sub/            tmp/            

C:\\*.*
f.c             sub/            tmp/            

../*.*
f.c             sub/            tmp/            

c:in.c
in.c            

/sub/*.c
in.c            

c:/SUB/*.*
in.c            
0

c:/SUB/*.*
in.c            
-1
-1
-1

d:/*.*
dd.c            
--- stderr
ls : no files matching nothing
ls : no files matching nothing
q:: Invalid drive
1:: Invalid drive

=== a drive's free space ends the long listing of that drive's pattern
--- drive: D
--- file: sub/in.c
--- file: D:dd.c
--- mtime: sub/in.c 2021-03-04 05:06:07
--- mtime: D:dd.c 2021-12-01 01:02:03
--- cwd: sub
--- stdin
ls -l d:
ls d: -l
du d:
ls -l
--- stdout

d:/*.*
-rw-a dd.c         0      12/121       
0 bytes in 1 files {N} out of {N} bytes available on D:

d:/*.*
dd.c            

*.*
-rw-a in.c         0      03/121       
0 bytes in 3 files {N} out of {N} bytes available on C:
{N} out of {N} bytes available on D:

*.*
-rw-a in.c         0      03/121       
0 bytes in 3 files {N} out of {N} bytes available on C:

=== output that cannot be written is reported, never a short listing with status 0
--- env: DOSDRIVES=C:{C};D:/dev
--- file: a.c
--- stdin
ls > d:/full
echo $status
ls -l -R a.c a.c > d:/full
echo $status
--- stdout
-1
-1
--- stderr
ls : can't write stdout
ls : can't write stdout

=== sizes past 4 GiB show whole, and the byte total counts in 64 bits
--- size: g/five 5368709120
--- size: g/one 1073741824
--- size: g/three 3221225472
--- mtime: g/five 2021-03-04 05:06:07
--- mtime: g/one 2021-03-04 05:06:07
--- mtime: g/three 2021-03-04 05:06:07
--- stdin
ls -l g
ls -l g/f* g/o*
--- stdout

g/*.*
-rw-a five         5368709120 03/121       -rw-a one          1073741824 03/121       
-rw-a three        3221225472 03/121       
9663676416 bytes in 5 files {N} out of {N} bytes available on C:

g/f*
-rw-a five         5368709120 03/121       
5368709120 bytes in 1 files {N} out of {N} bytes available on C:

g/o*
-rw-a one          1073741824 03/121       
1073741824 bytes in 1 files {N} out of {N} bytes available on C:

=== ls -t takes dates from 2044 on as the newest, up to the last DOS can hold
--- file: t/a.c
--- file: t/b.c
--- file: t/c.c
--- file: t/d.c
--- mtime: t/a.c 2044-01-01 00:00:00
--- mtime: t/b.c 2043-12-31 23:59:58
--- mtime: t/c.c 2107-12-31 23:59:58
--- mtime: t/d.c 1980-01-01 00:00:00
--- stdin
ls -cqt t
ls -cqtr t
ls -l t
--- stdout
c.c             
a.c             
b.c             
d.c             

d.c             
b.c             
a.c             
c.c             


t/*.*
-rw-a a.c          0      01/144       -rw-a b.c          0      12/143       
-rw-a c.c          0      12/207       -rw-a d.c          0      01/80       

0 bytes in 6 files {N} out of {N} bytes available on C:

=== -R goes on past a directory it cannot read and never lists one directory twice
--- strict-permissions
--- file: r/a/a.c
--- mkdir: r/bad
--- file: r/c/inner/x.c
--- symlink: r/a/toc ../c
--- symlink: r/c/inner/up ..
--- symlink: r/self .
--- mode: r/bad 0
--- stdin
ls -R r
echo $status
ls r/bad
echo $status
--- stdout

r/*.*
a/              bad/            c/              self/           


r/a/*.*
a.c             toc/            

r/a/toc/*.*
inner/          

r/a/toc/inner/*.*
up/             x.c             
-1
-1
--- stderr
ls : no files matching r/bad/*.*
ls : no files matching r/bad/*.*

=== -R lists directories that all link to each other once each
--- mkdir: r/d1
--- mkdir: r/d2
--- mkdir: r/d3
--- symlink: r/d1/l2 ../d2
--- symlink: r/d1/l3 ../d3
--- symlink: r/d2/l1 ../d1
--- symlink: r/d2/l3 ../d3
--- symlink: r/d3/l1 ../d1
--- symlink: r/d3/l2 ../d2
--- stdin
ls -R r
echo $status
ls -R r/d2 r/d2
--- stdout

r/*.*
d1/             d2/             d3/             

r/d1/*.*
l2/             l3/             

r/d1/l2/*.*
l1/             l3/             

r/d1/l2/l3/*.*
l1/             l2/             
0

r/d2/*.*
l1/             l3/             

r/d2/l1/*.*
l2/             l3/             

r/d2/l1/l3/*.*
l1/             l2/             

r/d2/*.*
l1/             l3/             

r/d2/l1/*.*
l2/             l3/             

r/d2/l1/l3/*.*
l1/             l2/             

=== a hidden and a system file, with and without -a, and their modes
--- file: h/plain.txt
--- file: h/hid.dat
--- file: h/sys.dat
--- file: h/both.dat
--- mkdir: h/hdir
--- dosattr: h/hid.dat 22
--- dosattr: h/sys.dat 24
--- dosattr: h/both.dat 7
--- dosattr: h/hdir 12
--- mtime: h/plain.txt 2021-03-04 05:06:07
--- mtime: h/hid.dat 2021-03-04 05:06:07
--- mtime: h/sys.dat 2021-03-04 05:06:07
--- mtime: h/both.dat 2021-03-04 05:06:07
--- mtime: h/hdir 2021-03-04 05:06:07
--- stdin
ls h
ls -a h
ls -la h
ls -R h
ls h
--- stdout

h/*.*
plain.txt       

h/*.*
both.dat        hdir/           hid.dat         plain.txt       
sys.dat         

h/*.*
---s- both.dat     0      03/121       d-w-- hdir/               03/121       
--w-a hid.dat      0      03/121       -rw-a plain.txt    0      03/121       
-rwsa sys.dat      0      03/121       
0 bytes in 7 files {N} out of {N} bytes available on C:

h/*.*
both.dat        hdir/           hid.dat         plain.txt       
sys.dat         

h/hdir/*.*


h/*.*
plain.txt       

=== paths longer than DOS's own buffers: a deep tree, its listing and -R
--- file: deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012/level013/level014/end.txt
--- stdin
cd deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012
ls c:
cd /
ls -R deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011
echo $status
--- stdout

c:/DEEP\\LEVEL001\\LEVEL002\\LEVEL003\\LEVEL004\\LEVEL005\\LEVEL006\\LEVEL007\\LEVEL008\\LEVEL009\\LEVEL010\\LEVEL011\\LEVEL012/*.*
level013/       

deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/*.*
level012/       

deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012/*.*
level013/       

deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012/level013/*.*
level014/       

deep/level001/level002/level003/level004/level005/level006/level007/level008/level009/level010/level011/level012/level013/level014/*.*
end.txt         
0

=== -R past the host's path-length limit reports where it stops and gives -1
--- mkdir: deep/dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd repeat 80
--- stdin
ls -R deep >& out
echo $status
fgrep ": Path not found" out > nul
echo $status
--- stdout
-1
0
