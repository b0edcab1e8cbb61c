=== version goes to standard error, also past a redirection
--- stdin
version
version > f
version extra words
--- stderr
SHELL VERSION 2.9
SHELL VERSION 2.9
SHELL VERSION 2.9
--- expect-file: f
\

=== commands lists the whole table of 69 names in rows of four 16-character fields
--- stdin
commands
--- stdout
a:              alias           b:              c:              
cat             cd              chdir           chmod           
cls             commands        copy            cp              
d:              del             dir             dirs            
du              dump            e:              echo            
era             erase           error           exit            
f:              fgrep           g:              h:              
hd              history         i:              j:              
k:              l:              ls              m:              
md              mkdir           mon             more            
mv              n:              o:              p:              
popd            pushd           pwd             q:              
r:              rd              read            rm              
rmdir           s:              set             sh              
switchar        t:              tee             touch           
u:              unalias         v:              version         
w:              x:              y               y:              
z:              

=== error shows the last return code and keeps it
--- file: three
#!/bin/sh
exit 3
--- mode: three 755
--- stdin
three
error
echo x $status y
error
--- stdout
return code of last command 3
x 3 y
return code of last command 0

=== cls writes the erase sequence to standard error
--- stdin
cls
cls > f
error
--- stdout
return code of last command 0
--- stderr
\e[2J\e[2J\

=== echo writes its words with single blanks
--- stdin
echo a   b
echo
echo -n
echo -n -n
echo -n x y
echo On
echo on x
echo ON OFF
echo "  spaced  "
--- stdout
a b

-n\
x y\
On
on x
ON OFF
  spaced  

=== echo on and echo off switch the verbose flag silently
--- file: s.sh
echo in s
--- stdin
echo on
s
echo OFF
s
echo ON
s
echo off
s
--- stdout
in s
in s
in s
in s
--- stderr
echo in s
echo in s

=== read takes words into variables, the last one the rest of the line
--- file: in.txt
one  two   three    four
--- stdin
read a b < in.txt
echo $a , $b
read a < in.txt
echo $a
--- stdout
one , two three four
one two three four

=== read keeps names it has no word for, and quotes as they are
--- file: short.txt
only
--- file: quoted.txt
'p q' r
--- stdin
set DOSDRIVES=
set TMPDIR=
set b=kept
set c=kept
read a b < short.txt
set
read a b c < quoted.txt
set
--- stdout
status=0
b=kept
c=kept
a=only
status=0
b=r
c=kept
a='p q'

=== read at end of input gives 1 and changes nothing; a last line without its line end is read
--- file: empty.txt
--- file: noeol.txt escaped
partial\
--- file: ctrlz.txt escaped
\x1a\
--- stdin
set x=kept
read x < empty.txt
error
read x < ctrlz.txt
error
echo $x
read x < noeol.txt
error
echo $x
--- stdout
return code of last command 1
return code of last command 1
kept
return code of last command 0
partial

=== read with no names consumes a line, and joins continued lines
--- file: in.txt
first \
half
--- stdin
read < in.txt
error
read v < in.txt
echo $v
--- stdout
return code of last command 0
first half

=== read takes an unclosed quoted word to the end of the line
--- file: in.txt
a 'b c
--- stdin
set DOSDRIVES=
set TMPDIR=
read x y z < in.txt
set
--- stdout
status=0
x=a
y='b c

=== switchar shows and sets the switch character
--- stdin
switchar
switchar xyz
switchar
switchar ''
switchar
exit
--- stderr
-
x
\x00

=== mon writes six lines to standard error only
--- stdin
mon > f
--- stderr any
--- expect-file: f
\

=== output a builtin cannot write is reported, and the builtin gives -1
--- env: DOSDRIVES=C:{C};D:/dev
--- mkdir: sub
--- stdin
pushd sub
alias ll ls
echo x > d:/full
echo echo $status
pwd > d:/full
echo pwd $status
dirs > d:/full
echo dirs $status
du > d:/full
echo du $status
set > d:/full
echo set $status
alias > d:/full
echo alias $status
commands > d:/full
echo commands $status
error > d:/full
echo error $status
version >& d:/full
echo version $status
mon >& d:/full
echo mon $status
switchar >& d:/full
echo switchar $status
--- stdout
echo -1
pwd -1
dirs -1
du -1
set -1
alias -1
commands -1
error -1
version -1
mon -1
switchar -1
--- stderr
echo : can't write stdout
pwd : can't write stdout
dirs : can't write stdout
du : can't write stdout
set : can't write stdout
alias : can't write stdout
commands : can't write stdout
error : can't write stdout
