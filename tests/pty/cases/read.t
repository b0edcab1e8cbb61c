=== read takes a line typed at the console
< 0% 
> read a b
> one two three
< 1% 
> echo $b , $a
< \ntwo three , one\r
< 2% 

=== a continued line typed for read gets the "> " prompt
< 0% 
> read x
> first \
< \n> 
> second
< 1% 
> echo $x
< \nfirst second\r
< 2% 

=== end of input at the console gives read 1
< 0% 
> read x
>raw \x04
< 1% 
> error
< return code of last command 1\r
< 2% 
