=== Ctrl-C during cat of a large input ends it with its message and status -1
--- file: big repeat 200000
line of thirty characters ..!
--- file: nothing
--- steps
< 0% 
> cat big
< characters
>raw \x03
< Interrupt received\r
< 1% 
> echo $status
< \n-1\r
< 2% 
> echo still here
< \nstill here\r
< 3% 

=== Ctrl-C during tee of a large input ends it with its message and status -1
--- file: big repeat 200000
line of thirty characters ..!
--- file: nothing
--- steps
< 0% 
> tee copy < big
< characters
>raw \x03
< Interrupted\r
< 1% 
> echo $status
< \n-1\r
< 2% 
> echo still here
< \nstill here\r
< 3% 

=== Ctrl-C during y of a large input ends it with its message and status -1
--- file: big repeat 200000
line of thirty characters ..!
--- file: nothing
--- steps
< 0% 
> y < big
< characters
>raw \x03
< Interrupted\r
< 1% 
> echo $status
< \n-1\r
< 2% 
> echo still here
< \nstill here\r
< 3% 

=== Ctrl-C during y running cat of a large input ends it with its message and status -1
--- file: big repeat 200000
line of thirty characters ..!
--- file: nothing
--- steps
< 0% 
> y big < nothing
< characters
>raw \x03
< Interrupt received\r
< 1% 
> echo $status
< \n-1\r
< 2% 
> echo still here
< \nstill here\r
< 3% 

=== Ctrl-C during fgrep of a large input ends it with its message and status -1
--- file: big repeat 200000
line of thirty characters ..!
--- file: nothing
--- steps
< 0% 
> fgrep line big
< characters
>raw \x03
< Interrupted\r
< 1% 
> echo $status
< \n-1\r
< 2% 
> echo still here
< \nstill here\r
< 3% 

=== Ctrl-C during dump of a large input ends it with its message and status -1
--- file: big repeat 200000
line of thirty characters ..!
--- file: nothing
--- steps
< 0% 
> dump big
< characters
>raw \x03
< Interrupted\r
< 1% 
> echo $status
< \n-1\r
< 2% 
> echo still here
< \nstill here\r
< 3% 
