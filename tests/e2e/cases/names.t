Aliases decided from what a directory holds now: a long name alone with
its basis is BASIS~1, else its key (the name smbd gives it); an alias
opens the entry it was given to or nothing, and names that differ only in
case each open the file they are shown for.

=== a lone long name is basis~1 and its key opens it too
--- file: MyLongNotes.txt
notes
--- stdin
ls
cat mylong~1.txt
cat MK2J9M~G.TXT
--- stdout

*.*
mylong~1.txt    tmp/            
notes
notes

=== long names sharing a basis show their keys; basis~N names none, and rm of it deletes nothing
--- file: LongFileB.txt
B
--- file: LongFileC.txt
C
--- stdin
ls
cat l0adg4~d.txt l0adg4~c.txt
cat longfi~1.txt
cat longfi~2.txt
rm longfi~1.txt
rm LONGFI~2.TXT
echo *.txt
--- stdout

*.*
l0adg4~c.txt    l0adg4~d.txt    tmp/            
B
C
L0ADG4~D.TXT L0ADG4~C.TXT

--- stderr
can't open longfi~1.txt
can't open longfi~2.txt
rm: File not found
rm: File not found

--- expect-file-raw: LongFileB.txt
B
--- expect-file-raw: LongFileC.txt
C

=== one shell through a sibling added, one deleted, a host rename and a cp: an alias opens its holder or nothing
--- env: DOSDRIVES=C:{C};H:/
--- file: LongFileB.txt
B
--- stdin
cat longfi~1.txt
h:/usr/bin/touch LongFileA.txt
cat longfi~1.txt
cat l0adg4~d.txt
rm longfi~1.txt
h:/bin/rm LongFileA.txt
cat longfi~1.txt
h:/bin/mv LongFileB.txt LongFileZ.txt
cat longfi~1.txt
cat l0adg4~d.txt
cp longfi~1.txt LongFileY.txt
cat longfi~1.txt
rm longfi~1.txt
ls
cat l0adg3~p.txt l0adg3~q.txt
--- stdout
B
B
B
B

*.*
l0adg3~p.txt    l0adg3~q.txt    tmp/            
B
B

--- stderr
can't open longfi~1.txt
rm: File not found
can't open l0adg4~d.txt
copying longfi~1.txt to LongFileY.txt
can't open longfi~1.txt
rm: File not found

--- expect-file-raw: LongFileZ.txt
B
--- expect-file-raw: LongFileY.txt
B

=== a new shell gives the same names whatever order the entries came in
--- file: LongFileC.txt
C
--- file: LongFile0.txt
0
--- file: LongFileA.txt
A
--- file: SoloLongName
solo
--- stdin
ls
cat l0adg3~3.txt l0adg4~e.txt l0adg4~c.txt sololo~1
--- stdout

*.*
l0adg3~3.txt    l0adg4~c.txt    l0adg4~e.txt    sololo~1        
tmp/            
0
A
C
solo

=== case twins: the lower-case spelling owns the name, the others show keys of their own
--- file: Abc.txt
mixed
--- file: abc.txt
lower
--- file: ABC.TXT
upper
--- stdin
ls
cat abc.txt
cat Abc.txt
cat ABC.TXT
cat aggvf0~4.txt
cat al3yp0~4.txt
cat abkiz8~b.txt
echo *.TXT
cat *.txt
--- stdout

*.*
abc.txt         aggvf0~4.txt    al3yp0~4.txt    tmp/            

lower
mixed
lower
upper
mixed
AGGVF0~4.TXT AL3YP0~4.TXT ABC.TXT
upper
mixed
lower

--- stderr
can't open abkiz8~b.txt

=== case twins in every command: cp, mv, chmod, rm, and a host program's spelling
--- env: DOSDRIVES=C:{C};H:/
--- file: Abc.txt
mixed
--- file: ABC.TXT
upper
--- mkdir: sub
--- stdin
ls
cat abc.txt abc~1.txt
cp abc~1.txt sub/mixed.txt
cp abc.txt sub/upper.txt
cat sub/mixed.txt sub/upper.txt
chmod -w abc~1.txt
chmod abc~1.txt abc.txt
h:/bin/cat abc~1.txt abc.txt
chmod +w abc~1.txt
mv abc~1.txt sub/moved.txt
ls sub
ls
rm abc.txt
ls
--- stdout

*.*
abc.txt         abc~1.txt       sub/            tmp/            

upper
mixed
mixed
upper
mixed\nupper\n
sub/*.*
mixed.txt       moved.txt       upper.txt       

*.*
abc.txt         sub/            tmp/            

*.*
sub/            tmp/            

--- stderr
copying abc~1.txt to sub/mixed.txt
copying abc.txt to sub/upper.txt
current attribute for abc~1.txt = 20
new attribute for abc~1.txt = 21
current attribute for abc~1.txt = 21
new attribute for abc~1.txt = 21
current attribute for abc.txt = 20
new attribute for abc.txt = 20
current attribute for abc~1.txt = 21
new attribute for abc~1.txt = 20
moving abc~1.txt to sub/moved.txt

--- expect-file-raw: sub/moved.txt
mixed

=== long names that differ only in case each keep a key of their own
--- mkdir: Documents
--- mkdir: documents
--- file: Documents/in.txt
upper
--- file: documents/in.txt
lower
--- stdin
ls
cat ddlbdg~g/in.txt dmbvi4~g/in.txt
cat dbjgby~h/in.txt
cat documents/in.txt
cat Documents/in.txt
--- stdout

*.*
ddlbdg~g/       dmbvi4~g/       tmp/            
lower
upper
lower
upper

--- stderr
can't open dbjgby~h/in.txt

=== a host file named like a key takes that name; the entry it would name shows another
--- file: LongFileB.txt
B
--- file: L0ADG4~D.TXT
named so
--- stdin
ls
cat l0adg4~d.txt
cat longfi~1.txt
--- stdout

*.*
l0adg4~d.txt    longfi~1.txt    tmp/            
named so
B

=== a directory that may be searched but not read finds names as written
--- strict-permissions
--- file: locked/README.TXT
upper
--- file: locked/notes.txt
lower
--- mode: locked 311
--- stdin
cat locked/README.TXT locked/notes.txt
cat locked/readme.txt
--- stdout
upper
lower
--- stderr
can't open locked/readme.txt
--- status: 255
