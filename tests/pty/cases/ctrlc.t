=== Ctrl-C during read abandons it and leaves the status
< 0% 
> frob
< File not found\r
< 1% 
> read x
sleep 0.3
>raw \x03
< 2% 
> error
< return code of last command 666\r
< 3% 
> echo still running
< \nstill running\r
< 4% 

=== the rest of the line runs after an interrupted builtin
< 0% 
> frob
< 1% 
> read x ; error
sleep 0.3
>raw \x03
< return code of last command 666\r
< 2% 

=== && and || after an interrupted builtin decide on the old status
--- env: W=word-out
< 0% 
> frob
< 1% 
> read x && echo $W
sleep 0.3
>raw \x03
<! word-out
< 2% 
> read x || echo $W
sleep 0.3
>raw \x03
< word-out\r
< 3% 

=== Ctrl-C at the prompt is ignored
< 0% 
>raw \x03
<! 0% 
> echo after
< \nafter\r
< 1% 

=== Ctrl-C while a script waits abandons only the command in hand
--- file: s.sh
read x
echo the script goes on
--- steps
< 0% 
> s
sleep 0.3
>raw \x03
< the script goes on\r
< 1% 
> echo back
< \nback\r
< 2% 
