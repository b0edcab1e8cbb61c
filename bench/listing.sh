#!/bin/sh
# ls of this shell beside coreutils ls, in one run, on a directory of 10,000
# files (-l) and on a tree of 100 directories of 100 files (-R, -lR); then
# the system calls per listed entry (strace -c).
# Usage: bench/listing.sh SHELL-BINARY [RUNS]
# Half the names are DOS names already, half need an alias.
set -eu
ours=${1:?usage: bench/listing.sh SHELL-BINARY [RUNS]}
runs=${2:-5}
case $ours in /*) ;; *) ours=$PWD/$ours ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
entries=10000

. "$(dirname "$0")/lib.sh"

mkdir "$work/flat" "$work/tree"
flatdir "$work/flat" $entries
treedir "$work/tree" 100 100

# Our shell running one ls command in a directory of $work, C: being $work.
shellls() {
    (cd "$work/$1" && echo "$2" | DOSDRIVES="C:$work" setsid -w "$ours")
}

coreutils() {
    (cd "$work/$1" && LC_ALL=C ls $2)
}


# System calls of one run per entry listed (the shell's start-up included).
perentry() {
    awk -v n=$entries '$NF == "total" { printf "%.2f", $4 / n }' "$work/strace.out"
}
shellcalls() {
    (cd "$work/$1" && echo "$2" |
        DOSDRIVES="C:$work" strace -f -c -o "$work/strace.out" "$ours" >/dev/null 2>&1)
    perentry
}
coreutilscalls() {
    (cd "$work/$1" && LC_ALL=C strace -f -c -o "$work/strace.out" ls $2 >/dev/null 2>&1)
    perentry
}

echo "== ls: this shell beside coreutils ls on $entries files (best of $runs)"
printf "%-22s %12s %12s %8s\n" "shell / coreutils" shell coreutils ratio
# The short -R also beside coreutils' -lR: both take each entry's details.
for test in "flat -l -l" "tree -R -R" "tree -R -lR" "tree -lR -lR"; do
    set -- $test
    a=$(best quiet shellls "$1" "ls $2")
    b=$(best quiet coreutils "$1" "$3")
    printf "%-22s %9s us %9s us %8s\n" "$2 / $3 ($1)" "$a" "$b" "$(ratio "$a" "$b")"
done
if command -v strace >/dev/null; then
    echo "system calls per entry:"
    for test in "flat -l -l" "tree -R -R" "tree -lR -lR"; do
        set -- $test
        printf "%-22s %12s %12s\n" "ls $2 ($1)" "$(shellcalls "$1" "ls $2")" \
            "$(coreutilscalls "$1" "$3")"
    done
else
    echo "strace: not installed (scripts/deps.sh --bench)"
fi
