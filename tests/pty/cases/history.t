=== history lists the events up to itself
< 0% 
> echo one
< \none\r
< 1% 
> echo  two   words
< \ntwo words\r
< 2% 
> history
< \n0 : echo one\r
< \n1 : echo two words\r
< \n2 : history\r
< \n3% 

=== !! repeats the previous line
< 0% 
> echo one
< 1% 
> !!
< \none\r
< 2% 
> history
< \n0 : echo one\r
< \n1 : echo one\r
< \n2 : history\r

=== word designators pick words of an earlier line
< 0% 
> echo a.c b.c
< 1% 
> echo !-1:2 !!^ !!$ !!:0
< \nb.c a.c b.c echo\r
< 2% 
> echo !0* !1:1*
< \na.c b.c b.c a.c b.c echo\r
< 3% 
> echo !!:1.bak
< \na.c.bak\r
< 4% 

=== !# takes a word of the line as typed
< 0% 
> echo x.c !#:1.old
< \nx.c x.c.old\r
< 1% 
> history
< \n0 : echo x.c x.c.old\r

=== a failing line is not counted
< 0% 
> !!
< bad history expression\r
< 0% 
> echo one
< 1% 
> echo !x
< bad history expression\r
< 1% 
> echo !5
< bad history expression\r
< 1% 
> echo two
< 2% 
> history
< \n0 : echo one\r
< \n1 : echo two\r
< \n2 : history\r

=== the ring wraps around
< 0% 
> history 3
< 1% 
> echo a
< 2% 
> echo b
< 3% 
> echo c
< 4% 
> history
< \n2 : echo b\r
< \n3 : echo c\r
< \n4 : history\r
< \n5% 
> echo !1
< bad history expression\r
< 5% 
> echo !2
< bad history expression\r
< 5% 
> echo !3 !-2
< \necho c echo c\r
< 6% 

=== a long session keeps the last ten events
< 0% 
> echo 0
> echo 1
> echo 2
> echo 3
> echo 4
> echo 5
> echo 6
> echo 7
> echo 8
> echo 9
> echo 10
> echo 11
< 12% 
> history
< \n3 : echo 3\r
< \n11 : echo 11\r
< \n12 : history\r
< \n13% 
> echo !3
< bad history expression\r
< 13% 
> echo !-10
< bad history expression\r
< 13% 
> echo !4 !-9
< \necho 4 echo 4\r
< 14% 

=== after history N event 0 has no line
< 0% 
> history 5
< 1% 
> history
< \n1 : history\r
< 2% 
> echo !0
< bad history expression\r
< 2% 

=== history rejects sizes below one
< 0% 
> history 0
< 1% 
> echo $status
< \n-1\r
> history -2
< 3% 
> history
< \n0 : history 0\r
< \n1 : echo -1\r
< \n2 : history -2\r
< \n3 : history\r

=== the ring keeps lines as they ran
< 0% 
> alias say 'echo said'
< 1% 
> say hi
< \nsaid hi\r
< 2% 
> unalias say
< 3% 
> !-2
< \nsaid hi\r
< 4% 
> history
< \n1 : echo said hi\r
< \n2 : unalias say\r
< \n3 : echo said hi\r

=== an alias holding a variable, a reference and a pattern expands all three
--- file: a.c
--- steps
< 0% 
> alias all 'echo $X !! *.c'
< 1% 
> set X=val
< 2% 
> all
< \nval set X=val A.C\r
< 3% 

=== history that cannot be written says so and gives -1
--- env: DOSDRIVES=C:{C};D:/dev
< 0% 
> echo one
< 1% 
> history > d:/full
< history : can't write stdout\r
< 2% 
> echo $status
< \n-1\r
