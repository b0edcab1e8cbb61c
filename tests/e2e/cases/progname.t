The name a host program is given (its argv[0]): the command word as typed
when the program was found along PATH and the word is spelled as its host
file, as a Unix shell gives it; otherwise the program's host path, as DOS
gives a program its full path. dash shows its own name as $0.

=== a program found along PATH by its own spelling gets the word as typed
--- env: PATH=/usr/bin
--- stdin
dash -c 'echo $0'
--- stdout
dash\n\

=== another letter case, an extension or a path gives the host path
--- env: PATH=/usr/bin
--- stdin
DASH -c 'echo $0'
dash.exe -c 'echo $0'
z:/usr/bin/dash -c 'echo $0'
z:/usr/bin/dash.com -c 'echo $0'
--- stdout
/usr/bin/dash\n/usr/bin/dash\n/usr/bin/dash\n/usr/bin/dash\n\

=== a program found in the current directory gets its host path
--- symlink: dash /usr/bin/dash
--- stdin
dash -c 'echo $0'
--- stdout
{C}/dash\n\

=== a link along PATH gets its own name, as busybox-style tools want
--- env: PATH={C}/bin
--- mkdir: bin
--- symlink: bin/ash /usr/bin/dash
--- stdin
ash -c 'echo $0'
--- stdout
ash\n\
