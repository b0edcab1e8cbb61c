=== 50 lines: three pages, the status lines with name, size and share, a key for each
--- file: fifty repeat 50
line {I}
--- steps
< 0% 
> more fifty
< \e[1;33;44m\e[2J\e[Hline 1\r\r\n
< line 23\r\r\n\e[25;1H\e[7mfifty -        391 bytes - 44% displayed - <ESC> = skip to next file\e[0;1;33;44m
<! line 24
>raw x
< \e[1;33;44m\e[2J\e[Hline 24\r\r\n
< line 46\r\r\n\e[25;1H\e[7mfifty -        391 bytes - 91% displayed - <ESC> = skip to next file\e[0;1;33;44m
>raw x
< \e[1;33;44m\e[2J\e[Hline 47\r\r\nline 48\r\r\nline 49\r\r\nline 50\r\r\n\e[25;1H\e[7mfifty -        391 characters - 100% displayed\e[0m
<! 1% 
>raw x
< \r\r\n1% 
> echo $status
< \n0\r

=== exactly 23 lines end on a full page: no final status line after the key
--- file: tw repeat 23
row {I}
--- steps
< 0% 
> more tw
< row 23\r\r\n\e[25;1H\e[7mtw -        152 bytes - 100% displayed - <ESC> = skip to next file\e[0;1;33;44m
<! 1% 
>raw x
<! characters
< 1% 

=== an empty file shows nothing and waits for no key
--- file: empty
--- steps
< 0% 
> more empty
< \r\r\n1% 

=== Escape skips to the next file; Ctrl-C at a prompt is a key that ends more with status 0
--- file: fifty repeat 50
line {I}
--- file: tw repeat 23
row {I}
--- steps
< 0% 
> more fifty tw
< 44% displayed
>raw \e
< \e[0m\e[1;33;44m\e[2J\e[Hrow 1\r\r\n
< row 23\r\r\n\e[25;1H\e[7mtw - 
>raw \x03
< \r\r\n1% 
> echo $status
< \n0\r
< 2% 
> more fifty tw
< 44% displayed
>raw \x03
<! row 1
<! Interrupted
< 3% 

=== a key typed right after Escape goes to the line the shell reads next
--- file: rows repeat 30
row
--- steps
< 0% 
> more rows
< displayed
>raw \ee
< 1% 
> cho $status
< \n0\r
< 2% 

=== a key typed right after Escape is the line editor's first key
--- file: rows repeat 30
row
--- env: TERM=xterm
--- args: -v
--- steps
< 0% 
> more rows
< displayed
>raw \ex
< 1% 
>keys \x7fecho ok                                 => echo ok

=== an extended key counts twice: it shows the next page and answers the one after
--- file: fifty repeat 50
line {I}
--- steps
< 0% 
> more fifty
< 44% displayed
>raw \e[B
< line 46\r\r\n
< line 50\r\r\n\e[25;1H\e[7mfifty -        391 characters - 100% displayed\e[0m
<! 1% 
>raw \eOP
< 1% 

=== text through a pipe is paged with -more- and -done-, the keys from the console
--- file: fifty repeat 50
line {I}
--- steps
< 0% 
> cat fifty | more
< line 23\r\r\n\e[25;1H\e[7m-more-
>raw x
< line 46\r\r\n\e[25;1H\e[7m-more-
>raw x
< line 50\r\r\n\e[25;1H\e[7m-done-\e[0m
>raw x
< \r\r\n1% 

=== sizes past 2 GB and shares past 21 MB are shown true
--- file: huge repeat 30
text {I}
--- size: huge 3000000000
--- file: mid repeat 30
text {I}
--- size: mid 25000000
--- steps
< 0% 
> more huge
< text 23\r\r\n\e[25;1H\e[7mhuge - 3000000000 bytes - 0% displayed
>raw \e
< 1% 
> more mid
< text 23\r\r\n\e[25;1H\e[7mmid -   25000000 bytes - 0% displayed
>raw x
< text 30\r\r\n\e[25;1H\e[7mmid -   25000000 characters - 100% displayed\e[0m
>raw x
< 2% 

=== Ctrl-C while more copies from the console ends it with Interrupted and status -1
< 0% 
> more > out
> typed line
sleep 0.3
>raw \x03
< Interrupted\r
< 1% 
> echo $status
< \n-1\r
< 2% 
> cat out
< \ntyped line\r
< 3% 

=== however more ends, the screen's colours are plain again before the line end
--- file: fifty repeat 50
line {I}
--- file: tw repeat 23
row {I}
--- steps
< 0% 
> more fifty
< 44% displayed - <ESC> = skip to next file
>raw \x03
< \e[0;1;33;44m\e[0m\r\r\n1% 
> cat fifty | more
< \e[7m-more-
>raw \x03
< \e[0m\r\r\n2% 
> more fifty
< 44% displayed
>raw \e
< \e[0m\r\r\n3% 
> more tw
< tw - 
>raw x
< skip to next file\e[0;1;33;44m\e[0m\r\r\n4% 
> more
> typed line
< \e[1;33;44m\e[2J\e[Htyped line\r\r\n
>raw \x03
< \e[0mInterrupted\r
< 5% 
> echo plain
< \nplain\r
