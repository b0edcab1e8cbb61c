=== variables are replaced by their values
--- stdin
set A=hello
set B=world
echo $A $B $A$B
--- stdout
hello world helloworld

=== a name runs to a quote, blank, tab or dollar sign
--- stdin
set HOME=/u
echo [$HOME/bin] $HOME"x" $HOME$HOME
--- stdout
[ /u"x" /u/u

=== two dollar signs give one
--- stdin
echo $$ a$$b
--- stdout
$ a$b

=== a variable that is not set vanishes
--- stdin
echo a $NOSUCH b x$NOSUCH
--- stdout
a b x

=== a dollar sign at the end of a word or before a quote gives nothing
--- stdin
echo x$ y"$"z
--- stdout
x y""z

=== names are case-sensitive
--- stdin
set a=small
set A=big
echo $a $A
--- stdout
small big

=== a backslash keeps the dollar sign of an unquoted word
--- stdin
set HOME=/u
echo \$HOME a\nb
--- stdout
$HOME anb

=== nothing is substituted in a single-quoted word
--- stdin
set HOME=/u
echo '$HOME' 'a\nb'
--- stdout
$HOME anb

=== a quote inside a word does not stop substitution
--- stdin
set A=hello
echo x'$A'
--- stdout
x'hello'

=== double-quoted words take escapes
--- stdin
set A=hello
echo "$A \nworld" "a\tb" "x\ay\bz\f\r"
--- stdout
hello \nworld atb x\x07y\x08z\x0c\r

=== a double-quoted name runs to the closing quote
--- stdin
set A=hello
echo "($A)" "[$A\n]" "$A"
--- stdout
( [ hello

=== values are split into commands and words after substitution
--- stdin
set C 'echo one; echo two'
$C
set W 'a   b'
echo [ $W ]
--- stdout
one
two
[ a b ]

=== positional arguments are variables
--- args: first second
--- stdin
echo $2 $1 x$3
--- stdout
second first x

=== the status of the last command is a variable
--- stdin
history 0
echo $status
echo $status
--- stdout
-1
0

=== inherited values have forward slashes
--- env: P=a\b\c
--- stdin
echo $P
--- stdout
a/b/c

=== an unclosed quote drops the line
--- stdin
set A=x
echo "abc $A
echo next
--- stdout
next
--- stderr
No closing quotes on command line

=== an escaped quote stays inside its quoted word through every stage
--- file: f.t
--- stdin
echo "a\"b" z
echo 'a\'b' z
set A=1
echo "$A\"b" z "x\"$A" 'y\'$A'
alias e echo
e "a\"b" *.t 'c\'d' z
echo x'a\'b' z
--- stdout
a"b z
a'b z
1"b z x"1 y'$A
a"b F.T c'd z
x'a'b' z
