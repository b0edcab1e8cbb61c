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
--- expect-file: big
0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789\
