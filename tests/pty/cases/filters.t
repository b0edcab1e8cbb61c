=== Ctrl-C during cat, tee, y (and the cat it runs), fgrep and dump of a large input: each ends with its message and status -1, and the shell goes on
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
> tee copy < big
< characters
>raw \x03
< Interrupted\r
< 3% 
> echo $status
< \n-1\r
< 4% 
> y < big
< characters
>raw \x03
< Interrupted\r
< 5% 
> echo $status
< \n-1\r
< 6% 
> y big < nothing
< characters
>raw \x03
< Interrupt received\r
< 7% 
> echo $status
< \n-1\r
< 8% 
> fgrep line big
< characters
>raw \x03
< Interrupted\r
< 9% 
> echo $status
< \n-1\r
< 10% 
> dump big
< characters
>raw \x03
< Interrupted\r
< 11% 
> echo $status
< \n-1\r
< 12% 
> echo still here
< \nstill here\r
< 13% 
