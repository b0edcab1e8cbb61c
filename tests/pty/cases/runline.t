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
