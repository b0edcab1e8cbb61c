What the host can do to the shell: resource limits, special files, a
current directory that goes away, and what a program gets from the shell.

=== a file-size limit makes a short write, as a full disk does, and the shell goes on
--- limit: fsize=100
--- stdin
echo a | read x
echo 012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789 > big
echo next $x
--- stdout
next a
--- stderr
echo : can't write stdout
--- expect-file: big
0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789\

=== a program gets its standard handles and nothing the shell keeps for itself
--- file: fds
#!/bin/sh
exec /bin/ls /proc/self/fd
--- mode: fds 755
--- file: s.sh
fds
fds > out
--- stdin
fds
s
--- stdout
0\n1\n2\n3\n0\n1\n2\n3\n\
--- expect-file-raw: out
0
1
2
3

=== a FIFO named like a script or a program is no program, and nothing waits on it
--- env: DOSDRIVES=C:{C};H:/
--- stdin
h:/usr/bin/mkfifo frob.sh frob.exe kat
frob
echo after the script
h:/bin/rm frob.sh
frob
kat
echo end
--- stdout
after the script
end
--- stderr
frob.sh: Access denied
frob: Access denied
kat: File not found

=== a program started after the current directory was removed names the cause
--- env: DOSDRIVES=C:{C};H:/
--- mkdir: sub
--- cwd: sub
--- stdin
h:/bin/rmdir ../sub
h:/bin/true
error
--- stdout
return code of last command 666
--- stderr
h:/bin/true: Path not found
--- status: 154
