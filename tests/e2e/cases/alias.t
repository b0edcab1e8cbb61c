=== an alias replaces the first word
--- stdin
alias say 'echo said'
say hi   there
--- stdout
said hi there

=== every form of set is a form of alias
--- stdin
alias a1=echo
alias a2 'echo two'
alias a3 = 'echo three'
alias a4 =echo
alias a5 echo five
alias
a1 one
a2
a3
a4 four
a5 x
--- stdout
a1=echo
a2=echo two
a3=echo three
a4=echo
a5=echo
one
two
three
four
x

=== malformed definitions are refused with -1
--- stdin
alias a6
echo $status
alias a7='echo seven'
echo $status
alias
--- stdout
-1
-1
--- stderr
Improper environment string format!!
Improper environment string format!!

=== alias lists only aliases, without the backquote
--- stdin
set V=1
alias ll 'ls -l'
alias
--- stdout
ll=ls -l

=== set lists no alias
--- stdin
alias ll 'ls -l'
set
--- stdout
DOSDRIVES=C:{C}
TMPDIR={TMP}
status=0

=== an empty value removes an alias
--- stdin
alias say 'echo said'
alias say=
alias
alias say=
--- stdout

=== unalias removes an alias, twice without a word
--- stdin
alias say 'echo said'
alias keep echo
unalias say
unalias say
alias
echo $status
--- stdout
keep=echo
0

=== unalias with an equals sign defines
--- stdin
unalias say=echo
say x
--- stdout
x

=== unalias wants exactly one name
--- stdin
unalias
echo $status
unalias a b
echo $status
--- stdout
-1
-1
--- stderr
unalias : usage unalias name
unalias : usage unalias name

=== only the first word of the typed line is looked up
--- stdin
alias say 'echo said'
echo say
echo x; say y
--- stdout
say
x
--- stderr
 say y: File not found
--- status: 154

=== an alias is expanded once, also when its value names itself
--- stdin
alias echo 'echo again'
echo x
alias other 'echo y'
alias twice 'other z'
twice
--- stdout
again x
--- stderr
other z: File not found
--- status: 154

=== alias names are case-sensitive
--- stdin
alias say 'echo said'
SAY hi
Say hi
echo done
--- stdout
done
--- stderr
SAY hi: File not found
Say hi: File not found

=== an alias value may hold several commands
--- stdin
alias two 'echo a; echo b | echo c'
two
--- stdout
a
c
