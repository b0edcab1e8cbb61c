=== the host root gets the last free drive, so the inherited PATH still finds host programs
--- env: PATH=/usr/bin:/bin
--- stdin
printenv PATH
set PATH=z:/usr/bin\;c:/bin
printenv PATH
--- stdout
/usr/bin:/bin\n\
/usr/bin:{C}/bin\n\

=== a host program given a name on the host root's drive gets the host path
--- env: PATH=/usr/bin:/bin
--- stdin
stat -c %n Z:/USR/BIN z:\\bin\\
--- stdout
/usr/bin\n\
/bin/\n\

=== DOSDRIVES can name the host root's drive
--- env: DOSDRIVES=C:{C};/:r
--- env: PATH=/usr/bin
--- stdin
R:/usr/bin/printenv PATH
--- stdout
/usr/bin\n\

=== a drive that shows the host root already is its drive
--- env: DOSDRIVES=C:{C};M:/
--- env: PATH=/usr/bin
--- stdin
Z:/usr/bin/printenv PATH
M:/usr/bin/printenv PATH
--- stdout
/usr/bin\n\
--- stderr
Z:/usr/bin/printenv PATH: Path not found

=== without a drive for the host root the PATH elements it would show are named
--- env: DOSDRIVES=C:{C};/:-
--- env: PATH=/usr/bin:{C}/bin
--- file: bin/showpath
#!/bin/sh
echo "$PATH"
--- mode: bin/showpath 755
--- stdin
showpath
printenv PATH
--- stdout
/usr/bin:{C}/bin\n\
--- stderr
PATH : no drive shows /usr/bin
printenv PATH: File not found
--- status: 154

=== a wrong DOSDRIVES entry is named and left out
--- env: DOSDRIVES=C:{C};D:{C}/nosuch;dd;Q:;/:1
--- stdin
echo hi
--- stdout
hi
--- stderr
DOSDRIVES : "D:{C}/nosuch" names no directory
DOSDRIVES : "dd" is not a drive mapping
DOSDRIVES : "Q:" is not a drive mapping
DOSDRIVES : "/:1" is not a drive mapping
