=== ; runs the commands in turn
--- stdin
echo a;echo b; echo c
--- stdout
a
b
c

=== empty segments end the line
--- stdin
echo a;;echo b
;echo c
echo d; ; echo e
echo f;
--- stdout
a
d
e
f

=== && runs the rest only after success
--- stdin
echo a && echo b
read x < nul && echo no; echo not either
echo c&&echo d
--- stdout
a
b
c
d

=== || runs the rest only after failure
--- stdin
read x < nul || echo yes; echo also
echo a || echo no; echo not either
read x < nul || read y < nul || echo third
--- stdout
yes
also
a
third

=== chains of && and ||
--- stdin
echo a && echo b || echo no; echo not either
read x < nul || echo b && echo c
read x < nul && echo no || echo not run either
--- stdout
a
b
b
c
--- status: 1

=== a failed redirection leaves the status that && and || decide on
--- stdin
read x < nul
echo x > nodir/f && echo no
echo x > nodir/f || echo yes
--- stdout
yes
--- stderr
nodir/f: Path not found
nodir/f: Path not found

=== a single & is an ordinary character, except to begin a segment
--- stdin
echo a & b
echo a&b
&echo c
echo d;&echo e
echo f &&& echo g
--- stdout
a & b
a&b
d
f

=== a backslash keeps a separator from splitting
--- stdin
echo a\;b
echo a\&\&b
echo a\|b c\|\|d
echo a\\;echo b
--- stdout
a;b
a&&b
a|b c||d
a\\
b

=== a backslash protects only against the splitter
--- stdin
echo \>x
--- expect-file: x
\r\n\

=== quoted separators do not split
--- stdin
echo 'a;b' "c|d" 'e&&f' "g||h"
--- stdout
a;b c|d e&&f g||h

=== an unclosed quote stops the line where it stands
--- stdin
echo ab'c
echo a; echo b'c; echo d
echo after
--- stdout
a
after
--- stderr
No closing quotes on command line!
No closing quotes on command line!

=== a comment is only a # in the first column
--- stdin
#echo hidden
 #echo x
--- stderr
#echo x: File not found
--- status: 154

=== NOGLOB set to 1 stops wildcard expansion, any other value does not
--- file: a.c
--- stdin
echo *.c
set NOGLOB=1
echo *.c
set NOGLOB=yes
echo *.c
--- stdout
A.C
*.c
A.C

=== the first word ls or dir stops wildcard expansion for the whole line
--- file: a.c
--- stdin
ls >& nul; echo *.c
dir >& nul; echo *.c
LS >& nul; echo *.c
echo *.c ; ls >& nul
--- stdout
*.c
*.c
A.C
A.C
