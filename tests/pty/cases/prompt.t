=== the default prompt is the event number and a percent sign
< 0% 
> echo a
< \na\r
< 1% 
>
<! 2% 
> echo b
< 2% 

=== $p$g shows the drive and directory
--- env: PROMPT=$p$g
< C:/>
> set PROMPT '[$P$G]'
< [C:/>]

=== $p shows a subdirectory in upper case
--- mkdir: Sub/deeper
--- cwd: Sub/deeper
--- env: PROMPT=$p$g
< C:/SUB/DEEPER>

=== $! shows the event number
--- env: PROMPT=[$!]
< [0]
> echo hi
< \nhi\r
< [1]

=== $t shows the time
--- env: PROMPT=($t)
< (
< :
< :
< .
< )

=== $d shows the date
--- env: PROMPT=($d)
< (
<  
< -
< -
< )

=== a template ending in a dollar sign shows what comes before it
--- env: PROMPT=ok$
< ok
<! $
> echo x
< \nx\r
< ok
<! $

=== escapes give their characters and unknown letters nothing
--- env: PROMPT=<$b$q$s$l$g$$$x$z$e[0m$h>
< <|= <>$\e[0m\x08>

=== $v shows the version and $_ starts a new line
--- env: PROMPT=$V$_$n>
< SHELL VERSION 2.9
< C>

=== without PROMPT the default comes back
--- env: PROMPT=$n$g
< C>
> set PROMPT=
< 1% 
