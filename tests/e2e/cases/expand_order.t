=== an alias value goes through the later expansions
--- file: a.c
--- stdin
alias show 'echo $X *.c'
set X=val
show more
--- stdout
val A.C more

=== an alias holding a history reference meets history expansion
--- stdin
alias again 'echo !!'
echo one
again
echo done
--- stdout
one
done
--- stderr
bad history expression

=== a variable holding a wildcard is expanded
--- file: a.c
--- stdin
set P '*.c'
echo $P
--- stdout
A.C

=== a variable holding a history reference is text
--- stdin
set H '!!'
echo $H
--- stdout
!!

=== a value is not substituted twice
--- stdin
set A '$B'
set B=x
echo $A
--- stdout
$B

=== a variable holding an alias name is not an alias
--- stdin
alias say 'echo said'
set C=say
$C hi
echo done
--- stdout
done
--- stderr
say hi: File not found

=== a pattern may be built from variables
--- file: src/x.c
--- stdin
set D=src
set S '/*.c'
echo $D$S
--- stdout
src/X.C
