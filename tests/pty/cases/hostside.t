=== a script's output goes where the shell's standard output goes
--- stdin
echo to the log
frob
--- stdout
to the log
--- steps
<! to the log
< frob: File not found
--- status: 154

=== at the terminal with standard output redirected, the prompt stays on the terminal
--- stdout
hi
again
--- steps
< 0% 
> echo hi
< 1% 
> echo again
< 2% 
<! \nhi\r

=== a program's console output follows the shell's output and error
--- file: show
#!/bin/sh
echo child out
echo child err >&2
--- mode: show 755
--- stdin
show
--- stdout
child out\n\
--- steps
< child err\r\n
<! child out

=== with standard error redirected, messages go there and output stays on the terminal
--- stdin
echo shown
frob
--- stderr
frob: File not found
--- steps
< shown\r
--- status: 154

=== console reads still come from the terminal while the script is a file
--- stdin
read x
echo got $x
--- stdout
got typed
--- steps
> typed

=== cls clears the terminal and leaves the cursor top left
< 0% 
> cls
< \e[2J\e[H
< 1% 

=== cls into a redirected standard error keeps its four bytes
--- stdin
cls
--- stderr
\e[2J\
--- steps
sleep 0.2
