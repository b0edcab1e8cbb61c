#!/bin/sh
# cp of a 1 GiB file beside coreutils cp on the same file system (best of
# RUNS each, after one warm-up), with the copy checked: same bytes, length,
# date and time; and onto another file system (/dev/shm, where there is
# one), where the kernel refuses and the buffer copies. Then mv within a
# drive of that file and of a 1-byte file: one rename each, whatever the
# size.
# Usage: bench/copy.sh SHELL-BINARY [RUNS]
set -eu
ours=${1:?usage: bench/copy.sh SHELL-BINARY [RUNS]}
case $ours in /*) ;; *) ours=$PWD/$ours ;; esac
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c" "$work/tmp"
drive="C:$work/c"

head -c 1073741824 /dev/urandom >"$work/c/big"
touch -d '2001-02-03 04:05:06' "$work/c/big"

. "$(dirname "$0")/lib.sh"

nocopy() { rm -f "$work/c/copy"; }

# The shell starts in the drive's directory: outside every drive it would
# start on the host root's drive instead.
oursh() {
    (cd "$work/c" && echo "$1" | DOSDRIVES=$drive TMPDIR=$work/tmp setsid -w "$ours" >/dev/null 2>&1)
}

ourcp() { oursh "cp big copy"; }
hostcp() { cp "$work/c/big" "$work/c/copy"; }
# Read and write through a 64512-byte buffer, as the shell does where the
# kernel will not copy; cp and the shell copy inside the kernel
# (copy_file_range) and skip one pass over the bytes.
hostdd() { dd if="$work/c/big" of="$work/c/copy" bs=64512 status=none; }

echo "== cp of a 1 GiB file (best of $runs, same file system)"
hostcp
before=nocopy
t_host=$(best hostcp)
t_dd=$(best hostdd)
t_ours=$(best ourcp)
ourcp
cmp "$work/c/big" "$work/c/copy"
[ "$(stat -c %s "$work/c/copy")" = 1073741824 ] || { echo "copy: wrong length" >&2; exit 1; }
# DOS keeps the time in two-second steps; the source's is even.
[ "$(stat -c %Y "$work/c/copy")" = "$(stat -c %Y "$work/c/big")" ] ||
    { echo "copy: wrong date and time" >&2; exit 1; }
printf "%-14s %10s ms\n" "coreutils cp" "$(ms "$t_host")"
printf "%-14s %10s ms\n" "dd bs=64512" "$(ms "$t_dd")"
printf "%-14s %10s ms   shell/cp: %s   shell/dd: %s\n" "shell cp" "$(ms "$t_ours")" \
    "$(ratio "$t_ours" "$t_host")" "$(ratio "$t_ours" "$t_dd")"

shm=
if [ -d /dev/shm ] && [ -w /dev/shm ]; then shm=$(mktemp -d /dev/shm/copybench-XXXXXX); fi
if [ -n "$shm" ]; then
    trap 'rm -rf "$work" "$shm"' EXIT
    drive="C:$work/c;D:$shm"
    noshm() { rm -f "$shm/copy"; }
    before=noshm
    ourshm() { oursh "cp big d:copy"; }
    hostshm() { dd if="$work/c/big" of="$shm/copy" bs=64512 status=none; }
    hostcpshm() { cp "$work/c/big" "$shm/copy"; }
    echo "== cp of a 1 GiB file onto another file system (/dev/shm, best of $runs)"
    t_host=$(best hostcpshm)
    t_dd=$(best hostshm)
    t_ours=$(best ourshm)
    cmp "$work/c/big" "$shm/copy"
    rm -f "$shm/copy"
    printf "%-14s %10s ms\n" "coreutils cp" "$(ms "$t_host")"
    printf "%-14s %10s ms\n" "dd bs=64512" "$(ms "$t_dd")"
    printf "%-14s %10s ms   shell/cp: %s   shell/dd: %s\n" "shell cp" "$(ms "$t_ours")" \
        "$(ratio "$t_ours" "$t_host")" "$(ratio "$t_ours" "$t_dd")"
fi

# The shell's mv of one file within the drive, checked; the host moves it
# back before the next run.
mvonce() {
    oursh "mv $1 moved"
    [ -f "$work/c/moved" ] && [ ! -e "$work/c/$1" ] || { echo "mv $1: not moved" >&2; exit 1; }
}
moveback() { [ ! -e "$work/c/moved" ] || mv "$work/c/moved" "$work/c/$mvname"; }
mvtime() {
    mvname=$1 before=moveback
    best mvonce "$1"
    moveback
}

echo "== mv within a drive (one rename): 1 GiB and 1 byte"
echo x >"$work/c/small"
printf "%-14s %10s ms\n" "mv 1 GiB" "$(ms "$(mvtime big)")"
printf "%-14s %10s ms\n" "mv 1 byte" "$(ms "$(mvtime small)")"
