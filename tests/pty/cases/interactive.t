=== at the console the shell prompts and counts the lines
< 0% 
> echo hi
< \nhi\r
< 1% 
>
<! 2% 
> echo again
< \nagain\r
< 2% 

=== a continued line gets the "> " prompt
< 0% 
> echo abc\
< \n> 
> def
< \nabcdef\r
< 1% 

=== verbose echoes each command on the console
< 0% 
> echo on
< 1% 
> echo hi
< \necho hi\r
< hi\r
< 2% 
> echo off
< \necho off\r
< 3% 
> echo quiet
< echo quiet\r\nquiet\r
< 4% 

=== sh at the console has its own history and returns to the outer one
< 0% 
> echo one
< 1% 
> sh
< 0% 
> echo inner
< 1% 
> exit
< 2% 
> history
< 0 : echo one\r
< 1 : sh\r
< 2 : history\r
< 3% 

=== end of input at the console ends the shell with 0
< 0% 
>raw \x04
--- status: 0

=== exit at the console ends the shell with 0
< 0% 
> exit
--- status: 0

=== -v before -s makes the start-up script verbose
--- file: shell.rc
echo from rc
--- args: -vs
< echo from rc\r
< from rc\r
< 0% 
> echo hi
< \necho hi\r
< hi\r
< 1% 

=== echo on in the start-up script holds for the session
--- file: shell.rc
echo on
--- args: -s
< 0% 
> echo hi
< \necho hi\r
< hi\r
< 1% 

=== sh -v is verbose inside and leaves the outer loop as it was
< 0% 
> sh -v
< 0% 
> echo inner
< \necho inner\r
< inner\r
< 1% 
> exit
< \nexit\r
< 1% 
> echo outer
< \nouter\r
< 2% 

=== a session at the console ends with 0 whatever its last command returned
< 0% 
> frob
< File not found\r
< 1% 
> exit
--- status: 0

=== at the console a script reads the keyboard and the prompt comes back after it
--- file: s.sh
read x
echo got $x
frob
--- steps
< 0% 
> s
sleep 0.3
> typed
< got typed\r
< File not found\r
< 1% 
> error
< return code of last command 666\r
< 2% 
>raw \x04
--- status: 0
