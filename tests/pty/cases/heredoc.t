=== a here document typed at the console
< 0% 
> read x <<END
> typed at the console
<! 1% 
> END
< 1% 
> echo $x
< \ntyped at the console\r
< 2% 

=== only continuation lines of a typed document get a prompt
< 0% 
> read x <<END
> part one \
< \n> 
> two
<! > 
> END
< 1% 
> echo $x
< \npart one two\r
< 2% 

=== sh reads a typed document and returns to the console
< 0% 
> sh <<EOF
> echo first
> echo second
> EOF
< \nfirst\r
< \nsecond\r
< 1% 
> echo back
< \nback\r
< 2% 

=== end of input inside a typed document runs nothing
< 0% 
> read x <<END
> abc
>raw \x04
< no termination of here document\r
< 1% 
> echo still here
< \nstill here\r
< 2% 

=== Ctrl-C while a document is typed ends it and abandons the command
< 0% 
> set x=old
< 1% 
> frob
< 2% 
> read x <<END; error
> typed line
sleep 0.3
>raw \x03
< return code of last command 666\r
< 3% 
> echo x=$x END
< \nx=old END\r
< 4% 
