#!/bin/sh
# Unpacks the Debian package into a scratch root (dpkg -x) and runs the
# shell installed there once: a script on standard input, its CR LF output,
# and the manual page as man shows it.
#     tests/package/check.sh PACKAGE.deb
set -eu
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
shell=$root/usr/bin/shell
page=$root/usr/share/man/man1/shell.1.gz
for f in "$shell" "$page" "$root/usr/share/doc/shell/copyright"; do
  [ -e "$f" ] || { echo "missing from the package: ${f#"$root"}"; exit 1; }
done
# DOS programs need DOSBox, which the package recommends.
[ "$(dpkg-deb -f "$deb" Recommends)" = dosbox ] || { echo "the package does not recommend dosbox"; exit 1; }
# The shell runs on a drive of its own, whatever DOSDRIVES the machine has.
mkdir "$root/c"
export DOSDRIVES="C:$root/c"
printf 'echo installed && echo $X\n' | X=again "$shell" >"$root/out"
printf 'installed\r\nagain\r\n' >"$root/want"
cmp "$root/out" "$root/want" || { echo "the installed shell wrote:"; od -c "$root/out"; exit 1; }
[ "$("$shell" --version)" = "SHELL VERSION 2.9" ] || { echo "--version failed"; exit 1; }
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
man -l "$page" 2>/dev/null | grep -q "HOST PROGRAMS" || { echo "man shows no page"; exit 1; }
echo "installed shell ok"
