=== a comment line is neither run nor kept in the history
< 0% 
> #echo hidden
<! \nhidden
< 0% 
> echo shown # not a comment
< \nshown # not a comment\r
< 1% 
> history
< \n0 : echo shown # not a comment\r
< \n1 : history\r

=== a program after a script in a pipe reads the pipe, not the keyboard
--- file: frob.sh
echo frob ran
--- file: kat
#!/bin/sh
cat
echo kat ended
--- mode: kat 755
--- steps
< 0% 
> frob | kat
< frob ran\r
< kat ended
< 1% 
> echo next
< \nnext\r
< 2% 

=== sh after sh in a pipe reads the pipe and starts no loop of its own
< 0% 
> echo echo echo b | sh | sh
< \nb\r
< 1% 
> echo next
< \nnext\r
< 2% 
