=== Ctrl-C ends the running program and the script goes on with its next line
--- env: DOSDRIVES=C:{C};H:/
--- file: s.sh
h:/bin/sleep 10
echo the script goes on
--- steps
< 0% 
> s
sleep 0.5
>raw \x03
< the script goes on\r
< 1% 
