=== a script keeps no lines to list
--- stdin
echo one
history
echo $status
--- stdout
one
0

=== a reference in a script is a bad history expression
--- stdin
echo one
echo !!
echo !-1 !#
echo two
--- stdout
one
two
--- stderr
bad history expression
bad history expression

=== an exclamation mark inside a word or a quoted word is left alone
--- stdin
echo a!b '!!' "!x"
--- stdout
a!b !! !x

=== malformed references are bad history expressions
--- stdin
echo !
echo !abc
echo !!x
echo !!:
--- stderr
bad history expression
bad history expression
bad history expression
bad history expression

=== history N takes a positive size
--- stdin
history 0
echo $status
history x
echo $status
history -3
echo $status
history a b
echo $status
history 5
echo $status
history +2
echo $status
--- stdout
-1
-1
-1
-1
0
0
