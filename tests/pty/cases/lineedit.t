Line editing at the console on a terminal that moves its cursor. Each
">keys" row types its keys and Enter, and the text after "=>" is the line
the shell then runs, as -v echoes it.

=== keys that move and edit inside the line
--- env: TERM=xterm
--- args: -v
>keys echo ac\e[Db                                => echo abc
>keys cho a\e[He\e[Fb                             => echo ab
>keys cho\eOHe\eOF x                              => echo x
>keys cho\e[1~e\e[4~ y                            => echo y
>keys echo abxc\e[D\x7f                           => echo abc
>keys echo abxc\e[D\x08                           => echo abc
>keys echo abxc\e[D\e[D\e[3~                      => echo abc
>keys cho abc\x02\x02\x01e\x05Y\x06Z              => echo abcYZ
>keys echo two\e[1;5Done \e[1;5C three            => echo one two three
>keys echo abc\e[D\e[1;5DX                        => echo Xabc
>keys echo a b\eOdX\eOcY                          => echo a XbY
>keys echo abcd\e[D\e[D\e[D\e[2~XY\e[2~Z          => echo aXYZd
>keys echo a junk\x17b                            => echo a b
>keys echo junk\x15echo ok                        => echo ok
>keys echo keep\e[D\e[D\x0b                       => echo ke
>keys echo ab\x04cd                               => echo abcd
>keys echo \x16\x01x                              => echo \x01x
>keys echo \e[Z\e[15~\e[[Eok                      => echo ok

=== several bytes of one character move and go as one
--- env: TERM=xterm
--- args: -v
>keys echo héllo\e[D\e[D\e[D\x7fe                 => echo hello
>keys echo héllo\e[H\e[1;5C\e[C\e[3~e             => echo hello
>keys echo 日本語\e[D\e[DX                         => echo 日X本語
>keys echo xe\xcc\x81\e[D\e[3~y                  => echo xy
>keys echo aé\e[D\e[2~b                          => echo ab

=== a key's bytes split across reads make the one key
--- env: TERM=xterm
--- args: -v
< 0% 
>keys echo two one\e[1;
sleep 0.2
>keys 5D\x7f\eO
sleep 0.2
>keys F x\xe6\x97
sleep 0.2
>keys \xa5\r
< \r\necho twoone x日\r\r\n

=== F1 and F3 copy from the line before, from the cursor's place on
--- env: TERM=xterm
--- args: -v
>keys \eOR\eOPecho ok                             => echo ok
>keys echo first                                  => echo first
>keys \eOR                                        => echo first
>keys echo \e[13~                                 => echo first
>keys \eOP\eOP\eOP\e[11~ second                   => echo second
>keys echo sx\eOR                                 => echo sxcond
>keys \e[[A\e[[A\e[[Cx                            => echo sxcondx
>keys echo \e[C\e[C\e[C                           => echo sxc
>keys xxxxxxxxxx\e[H\eOR                          => echo sxcxx

=== Up and Down walk through the earlier lines
--- env: TERM=xterm
--- args: -v
>keys \e[Aecho none                               => echo none
>keys echo one                                    => echo one
>keys echo two                                    => echo two
>keys \e[A\e[A\e[B                                => echo two
>keys \e[A\e[A                                    => echo one
>keys echo draft\e[A\e[B                          => echo draft
>keys \e[A\e[A\e[A\e[A\e[A\e[A\e[A                => echo none
>keys \e[5~                                       => echo none
>keys \e[A\e[A\e[6~                               => echo none
>keys \e[A\x7f\x7f\x7f\x7fsame\e[B\e[A            => echo none
>keys \x10\x10\x0e                                => echo none
>keys \e[A\e[A\x7f\x7fce                          => echo drace

=== recalled lines are the shell's lines for history and references
--- env: TERM=xterm
< 0% 
> echo one
< 1% 
>keys \e[A\x7f\x7f\x7ftwo\r
< \ntwo\r
< 2% 
> echo !-1:1 !-2:1
< \ntwo one\r
< 3% 
> history
< \n0 : echo one\r
< \n1 : echo two\r
< \n2 : echo two one\r

=== Esc clears the line and leaves the recall
--- env: TERM=xterm
--- args: -v
>keys echo one                                    => echo one
< 1% 
>keys echo junk\e
< \e[J
>keys echo two                                    => echo two
>keys echo junk\eecho three                       => echo three
< 3% 
>keys \e[A\e[A\e
< \e[J
>keys \e[A                                        => echo three

=== Tab completes the word from the names DOS finds
--- file: alpha.txt
--- file: beta.c
--- file: bingo.c
--- file: report1.txt
--- file: report2.txt
--- file: sub/deep.txt
--- file: sub/in/one.txt
--- file: Documents/notes.txt
--- env: TERM=xterm
--- args: -v
--- steps
>keys echo al\tx                                  => echo ALPHA.TXT x
>keys echo AL\t\e[D\x7f\e[Fz                      => echo ALPHA.TX z
>keys echo rep\t1\tx                              => echo REPORT1.TXT x
>keys echo su\td\tx                               => echo SUB/DEEP.TXT x
>keys echo sub\\d\tx                              => echo sub/DEEP.TXT x
>keys echo sub/in\\o\tx                           => echo sub/in/ONE.TXT x
>keys echo c:su\t                                 => echo c:SUB/
>keys echo doc\tn\tx                              => echo DOCUME~1/NOTES.TXT x
>keys echo zz\tq                                  => echo zzq
>keys echo al\e[D\t                               => echo ALPHA.TXTl
>keys echo al*\t.txt                              => echo ALPHA.TXT
>keys echo 'al\t'                                 => echo 'al'
>keys echo x >be\t                                => echo x >BETA.C

=== Tab completes a command's first word from builtins, aliases, scripts and programs
--- file: bin/frobnicate
#!/bin/sh
echo frobbed "$@"
--- mode: bin/frobnicate 755
--- file: bin/frob-long.tool
#!/bin/sh
echo long
--- mode: bin/frob-long.tool 755
--- file: bin/frobnotes
--- file: bin/.frobhidden
--- mode: bin/.frobhidden 755
--- file: bin/Deploy.sh
--- file: bin/TOOL.EXE
--- file: runme.sh
--- mkdir: src
--- env: TERM=xterm
--- args: -v
--- steps
>keys set PATH=c:/bin                             => set PATH=c:/bin
>keys alias greet 'echo hello'                    => alias greet 'echo hello'
>keys mkd\tnew                                    => mkdir new
>keys ECH\thi                                     => echo hi
>keys gre\tthere                                  => echo hello there
>keys frobn\tx                                    => frobnicate x
< frobbed x\r
>keys frob-\t                                     => frob-long.tool
< long\r
>keys dep\tnow                                    => Deploy now
>keys too\t1                                      => tool 1
>keys run\tfast                                   => runme fast
>keys sr\t                                        => src/
>keys echo a;ech\tb                               => echo b
>keys echo a|fgr\ta                                => echo a > /tmp/shtmp1
< fgrep a < /tmp/shtmp1\r\r\n
>keys echo ech\tx                                 => echo echx
>keys .fro\t1                                     => .frobhidden 1
>keys frob\t
< \r\nfrob-long.tool  frobnicate\r\n
>keys n\tz                                        => frobnicate z

=== Tab with several names lists them and keeps the line
--- file: beta.c
--- file: bingo.c
--- file: sub/x
--- env: TERM=xterm
--- args: -v
--- steps
< 0% 
>keys echo b\t
< \r\nBETA.C   BINGO.C\r\n0% \e[Jecho B
>keys i\t
<! \r\nBETA.C
>keys x                                           => echo BINGO.C x
>keys echo \t
< \r\nBETA.C   BINGO.C  SUB/     TMP/\r\n1% \e[Jecho 
>keys x                                           => echo x

=== after cls a list shows under the line and the line comes back below it
--- file: beta.c
--- file: bingo.c
--- env: TERM=xterm
--- args: -v
--- steps
< 0% 
>keys cls                                         => cls
< \e[2J\e[H1% 
>keys echo b\t
< \r\nBETA.C   BINGO.C\r\n1% \e[Jecho B
>keys \t
< \r\nBETA.C   BINGO.C\r\n1% \e[Jecho B
>keys i\tx                                        => echo BINGO.C x

=== Ctrl-C drops the typed line and the shell reads on
--- env: TERM=xterm
--- args: -v
< 0% 
>keys echo junk\x03
< junk^C
>keys echo ok                                     => echo ok

=== Ctrl-C abandons a typed line for a fresh prompt on the row below
--- env: TERM=xterm
--- args: -v
< 0% 
>keys echo junk\x03
< junk^C\r\n0% 
>keys \x03
<! ^C
>keys echo ok                                     => echo ok
< 1% 
>keys read x                                     => read x
>keys ab\x03
< ab^C\r\n2% 
>keys \x03
<! 2% 
>keys echo $status                                => echo 0

=== Ctrl-Z and Enter end the input
--- env: TERM=xterm
< 0% 
>keys \x1a\r
--- status: 0

=== Ctrl-D hands on what is typed and the line goes on
--- env: TERM=xterm
< 0% 
>keys echo half\x04
< half
>keys ed\r
< \r\nhalfed\r

=== a script through a pipe and a here document read as from the terminal's own lines
--- env: TERM=xterm
< 0% 
> echo echo piped | sh
< \npiped\r
< 1% 
> sh <<EOF
> echo first \
> half
> EOF
< \nfirst half\r
< 2% 
