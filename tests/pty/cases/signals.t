=== Ctrl-\ at the prompt is an ordinary key
< 0% 
>raw echo a\x1cb\r
< \na\x1cb\r
< 1% 
> echo still here
< \nstill here\r
< 2% 

=== a child gets the terminal's own keys back: Ctrl-\ ends it, not the shell
--- file: keys
#!/bin/sh
exec /bin/stty -a
--- mode: keys 755
--- file: wait
#!/bin/sh
echo started
exec /bin/sleep 20
--- mode: wait 755
--- steps
< 0% 
> keys
< quit = ^\\;
< susp = ^Z;
< 1% 
> wait
< started
>raw \x1c
< 2% 
> error
< return code of last command 515\r
< 3% 

=== SIGQUIT gives the terminal back and takes the scratch directory along
< 0% 
> echo a | read x
< 1% 
signal QUIT
--- status: -3

=== SIGUSR1 at the prompt is fatal and cleans up the same way
< 0% 
> echo a | read x
< 1% 
signal USR1
--- status: -10

=== SIGALRM while a child runs
--- file: wait
#!/bin/sh
echo started
exec /bin/sleep 20
--- mode: wait 755
--- steps
< 0% 
> echo a | read x
< 1% 
> wait
< started
signal ALRM
--- status: -14
