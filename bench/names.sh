#!/bin/sh
# The system calls of ls on a directory of 10,000 entries whose names all
# ask for the alias rules (own names, case twins, long names alone and
# several to a basis), for one shell or an older and a newer one side by
# side (strace -c, counted over the whole run, start-up included): deciding
# aliases from the directory costs no call of its own.
# Usage: bench/names.sh [OLD-SHELL] NEW-SHELL
set -eu
[ $# -ge 1 ] || { echo "usage: bench/names.sh [OLD-SHELL] NEW-SHELL" >&2; exit 2; }
command -v strace >/dev/null || { echo "strace: not installed (scripts/deps.sh --bench)"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
entries=10000

# A quarter each: 8.3 names, their case twins, long names alone with their
# basis, long names that share one basis.
mkdir "$work/dir"
i=0
while [ $i -lt $entries ]; do
    : >"$work/dir/f$i.txt"
    : >"$work/dir/F$i.TXT"
    : >"$work/dir/Alone$i Name.text"
    : >"$work/dir/Shared Basis $i.text"
    i=$((i + 4))
done

# Each shell runs once before it is counted: the first run of a shell in a
# drive sets up what it keeps there.
calls() {
    (cd "$work/dir" && echo "$2" |
        DOSDRIVES="C:$work;/:-" TMPDIR="$work" strace -f -c -o "$work/strace.out" "$1" \
            >/dev/null 2>&1)
    awk '$NF == "total" { print $4 }' "$work/strace.out"
}

shells=
for shell in "$@"; do
    case $shell in /*) ;; *) shell=$PWD/$shell ;; esac
    shells="$shells $shell"
    calls "$shell" ls >/dev/null
done
printf "%-10s" "calls"
for shell in "$@"; do printf " %12s" "shell $((${n:-0} + 1))" && n=$((${n:-0} + 1)); done
echo
for cmd in "ls" "ls -l" "ls -a" "echo *.*"; do
    printf "%-10s" "$cmd"
    for shell in $shells; do
        printf " %12s" "$(calls "$shell" "$cmd")"
    done
    echo
done
