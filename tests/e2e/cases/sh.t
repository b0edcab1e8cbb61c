=== sh stores its own positional variables, which stay afterwards
--- args: a b c
--- file: inner.txt
echo in $1 $2 $3
--- stdin
sh x y < inner.txt
echo out $1 $2 $3
--- stdout
in x y c
out x y c

=== a script gets the command's words as its positional variables
--- file: s.sh
echo s has $1 $2
--- stdin
s one two
s three
--- stdout
s has one two
s has three two

=== scripts nest, each with its own arguments
--- file: outer.sh
echo outer $1
inner deeper
echo outer again $1
--- file: inner.sh
echo inner $1
--- stdin
outer top
--- stdout
outer top
inner deeper
outer again deeper

=== exit inside a script ends only the script, with the status of the command before it
--- file: s.sh
echo in s
frob
exit
echo not run
--- stdin
s
error
echo after
--- stdout
in s
return code of last command 666
after
--- stderr
frob: File not found

=== after exit in a script the switch character is the one found at start
--- file: s.sh
exit
--- stdin
switchar
s
switchar
--- stderr
-
/

=== the rest of the calling line goes on after a script's exit
--- file: s.sh
exit
--- stdin
s; echo same line
--- stdout
same line

=== sh -v echoes the script's commands and puts the flag back afterwards
--- file: inner.txt
echo in
--- file: t.sh
echo t
--- stdin
sh -v < inner.txt
t
--- stdout
in
t
--- stderr
echo in

=== a script run as frob -v a is verbose with 1 = a
--- file: frob.sh
echo got $1
--- stdin
frob -v a
--- stdout
got a
--- stderr
echo got a

=== sh knows no S and reports other letters
--- file: frob.sh
echo got $1
--- stdin
set 1=before
frob -x -s
--- stdout
got before
--- stderr
unknown option x
unknown option s

=== sh typed without redirection reads the console, interactively
--- stdin
sh
echo after
--- stdout
after
--- stderr
0% \

=== an argument that makes N=argument pass 127 characters ends the calling loop
--- stdin
sh qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
echo not run
--- stderr
Command line too long!!

=== 126 characters with its prefix still fit
--- file: inner.txt
echo $1
--- stdin
sh qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq < inner.txt
echo after
--- stdout
qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
after

=== a too-long argument in a script ends only that script
--- file: s.sh
sh qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq
echo not run
--- stdin
s
echo after
--- stdout
after
--- stderr
Command line too long!!

=== a start-up script runs before the switch character changes
--- file: shell.rc
switchar
--- args: -s
--- stdin
switchar
--- stderr
/
-
