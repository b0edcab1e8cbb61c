#!/bin/sh
# Our shell beside dash and bash, in one run: start-up plus exit, a script
# of 10,000 builtin commands (echo and setting a variable), and a script of
# 10,000 lines as users write them (variables, an alias, a redirection to a
# file, a ;-separated pair). Then the peak resident memory of each, and
# instructions per line under callgrind, which do not depend on the
# machine's load.
# Usage: bench/shells.sh SHELL-BINARY [RUNS]; STARTS sets how many starts
# are timed (200).
# Every shell runs without a controlling terminal (setsid), so our shell's
# console output goes to its standard output, which goes to /dev/null.
set -eu
ours=${1:?usage: bench/shells.sh SHELL-BINARY [RUNS]}
runs=${2:-5}
starts=${STARTS:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/lib.sh"

builtinlines ours >"$work/ours.sh"
builtinlines posix >"$work/posix.sh"
echo exit >"$work/exit.sh"
mixedlines ours "$work/out.txt" >"$work/ours-mixed.sh"
mixedlines posix "$work/out.txt" >"$work/posix-mixed.sh"
# bash expands aliases in a script only when told to.
{ echo "shopt -s expand_aliases"; cat "$work/posix-mixed.sh"; } >"$work/bash-mixed.sh"

# Microseconds for one run of: shell < script (best of $runs).
bestper() {
    sh_=$1 script=$2 count=$3 best_=
    r=0
    while [ $r -lt "$runs" ]; do
        t0=$(now)
        n=0
        while [ $n -lt "$count" ]; do
            setsid -w "$sh_" <"$script" >/dev/null 2>&1
            n=$((n + 1))
        done
        t1=$(now)
        us=$(((t1 - t0) / 1000 / count))
        if [ -z "$best_" ] || [ "$us" -lt "$best_" ]; then best_=$us; fi
        r=$((r + 1))
    done
    echo "$best_"
}

mixed() { if [ "$1" = bash ]; then echo "$work/bash-mixed.sh"; else echo "$work/posix-mixed.sh"; fi; }


# Instructions for one run of: shell < script, counted by callgrind.
instructions() {
    setsid -w valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" <"$2" \
        2>&1 >/dev/null | awk '/Collected :/ { print $4 }'
}

# Instructions per line of a script, its start-up and exit taken off.
perline() {
    full=$(instructions "$1" "$2")
    empty=$(instructions "$1" "$work/exit.sh")
    awk -v f="$full" -v e="$empty" 'BEGIN { printf "%.0f", (f - e) / 10000 }'
}

echo "== shells: start-up plus exit (mean of $starts starts), 10,000 builtin commands and 10,000 mixed lines (best of $runs)"
s_ours=$(bestper "$ours" "$work/exit.sh" $starts)
l_ours=$(bestper "$ours" "$work/ours.sh" 1)
m_ours=$(bestper "$ours" "$work/ours-mixed.sh" 1)
printf "%-8s %12s %16s %16s\n" "" "start+exit" "10k builtins" "10k mixed"
printf "%-8s %9s us %13s us %13s us\n" shell "$s_ours" "$l_ours" "$m_ours"
peers=
for peer in dash bash; do
    if ! command -v $peer >/dev/null; then
        echo "$peer: not installed (scripts/deps.sh --bench)"
        continue
    fi
    peers="$peers $peer"
    s=$(bestper "$(command -v $peer)" "$work/exit.sh" $starts)
    l=$(bestper "$(command -v $peer)" "$work/posix.sh" 1)
    m=$(bestper "$(command -v $peer)" "$(mixed $peer)" 1)
    printf "%-8s %9s us %13s us %13s us   shell/%s: %s, %s and %s\n" $peer "$s" "$l" "$m" \
        $peer "$(ratio "$s_ours" "$s")" "$(ratio "$l_ours" "$l")" "$(ratio "$m_ours" "$m")"
done

# Peak resident memory in KB of one run of: shell < script. time runs
# inside setsid, so that what setsid itself held before it started the
# shell is not counted.
peakrss() {
    setsid -w /usr/bin/time -f %M -o "$work/rss" "$1" <"$2" >/dev/null 2>&1
    cat "$work/rss"
}

# A row per shell: what $1 gives for start-up plus exit, and what $2 gives
# for each script; the last two headings are $3 and $4.
table() {
    printf "%-8s %12s %16s %16s\n" "" "start+exit" "$3" "$4"
    printf "%-8s %12s %16s %16s\n" shell "$($1 "$ours" "$work/exit.sh")" \
        "$($2 "$ours" "$work/ours.sh")" "$($2 "$ours" "$work/ours-mixed.sh")"
    for peer in $peers; do
        p=$(command -v $peer)
        printf "%-8s %12s %16s %16s\n" $peer "$($1 "$p" "$work/exit.sh")" \
            "$($2 "$p" "$work/posix.sh")" "$($2 "$p" "$(mixed $peer)")"
    done
}

echo
if [ -x /usr/bin/time ]; then
    echo "== peak resident memory (KB): start-up plus exit, and each script"
    table peakrss peakrss "10k builtins" "10k mixed"
else
    echo "/usr/bin/time: not installed (scripts/deps.sh --bench), no peak memory"
fi

if ! command -v valgrind >/dev/null; then
    echo "valgrind: not installed, no instruction counts"
    exit 0
fi
echo
echo "== instructions (callgrind): start-up plus exit, and per line of each script"
table instructions perline "per builtin" "per mixed"
