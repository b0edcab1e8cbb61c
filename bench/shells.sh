#!/bin/sh
# Our shell beside dash and bash, in one run: start-up plus exit, and a
# script of 10,000 builtin commands (echo and setting a variable).
# Usage: bench/shells.sh SHELL-BINARY [RUNS]
# Every shell runs without a controlling terminal (setsid), so our shell's
# console output goes to its standard output, which goes to /dev/null.
set -eu
ours=${1:?usage: bench/shells.sh SHELL-BINARY [RUNS]}
runs=${2:-5}
starts=200
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

i=0
: >"$work/ours.sh"
: >"$work/posix.sh"
while [ $i -lt 5000 ]; do
    echo "echo hello world $i" >>"$work/ours.sh"
    echo "set X=value$i" >>"$work/ours.sh"
    echo "echo hello world $i" >>"$work/posix.sh"
    echo "X=value$i" >>"$work/posix.sh"
    i=$((i + 1))
done
echo exit >"$work/exit.sh"

now() { date +%s%N; }

# Microseconds for one run of: shell < script (best of $runs).
best() {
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

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "== shells: start-up plus exit (mean of $starts starts) and 10,000 builtin commands (best of $runs)"
s_ours=$(best "$ours" "$work/exit.sh" $starts)
l_ours=$(best "$ours" "$work/ours.sh" 1)
printf "%-8s %12s %16s\n" "" "start+exit" "10k builtins"
printf "%-8s %9s us %13s us\n" shell "$s_ours" "$l_ours"
for peer in dash bash; do
    if ! command -v $peer >/dev/null; then
        echo "$peer: not installed (scripts/deps.sh --bench)"
        continue
    fi
    s=$(best "$(command -v $peer)" "$work/exit.sh" $starts)
    l=$(best "$(command -v $peer)" "$work/posix.sh" 1)
    printf "%-8s %9s us %13s us   shell/%s: %s and %s\n" $peer "$s" "$l" $peer \
        "$(ratio "$s_ours" "$s")" "$(ratio "$l_ours" "$l")"
done
