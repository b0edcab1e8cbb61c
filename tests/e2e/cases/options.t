=== --help prints the usage on standard output and ends at once
--- args: --help
--- file: shell.rc
echo start-up script ran
--- stdin
echo not run
--- stdout
usage: shell [-s] [-v] [argument ...]\n\
  -s        run the start-up script shell.rc (current directory, then HOME)\n\
  -v        echo each command to standard error before it runs\n\
  argument  stored as the variables 1, 2, ... in order\n\
  --help    show this text and exit\n\
  --version show the version and exit\n\
Commands are read from standard input: type them, or run a script with\n\
shell < file. Options are letters after '-', in any case, and may be combined.\n\
DOSDRIVES maps drive letters to host directories. See shell(1).\n\

=== --version prints the version line and ends at once
--- args: --version
--- stdin
echo not run
--- stdout
SHELL VERSION 2.9\n\

=== a long option anywhere among the arguments answers before the others act
--- args: -s a --version --help
--- file: shell.rc
echo start-up script ran
--- stdin
echo not run
--- stdout
SHELL VERSION 2.9\n\

=== other words with two dashes are option letters as before
--- args: --Vq --helpme
--- stdin
echo on
--- stderr
unknown option -
unknown option q
unknown option -
unknown option h
unknown option e
unknown option l
unknown option p
unknown option m
unknown option e
