#!/bin/sh
# cat and fgrep over 100 MB of text beside coreutils cat and GNU grep -F, and
# a pipeline of both beside dash and beside its stages run one by one, in one
# run (best of RUNS each). The floor of cat is the streams' translation alone
# between a read and a write (textcopy, built beside the shell).
# Usage: bench/filters.sh SHELL-BINARY [RUNS]
set -eu
ours=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
textcopy=$(dirname "$ours")/bench/textcopy
here=$(cd "$(dirname "$0")" && pwd)
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

. "$here/lib.sh"

# About 100 MB of text.
textlines 100000000 >big

shell() { echo "$1" | DOSDRIVES="C:$work;/:-" setsid -w "$ours"; }
row() { printf "%-40s %7s ms %7s ms   %s\n" "$1" "$(ms "$2")" "$(ms "$3")" "$(ratio "$2" "$3")"; }

echo "== filters over $(($(wc -c <big) / 1000000)) MB of text (best of $runs)"
printf "%-40s %10s %10s   %s\n" "" shell peer ratio
row "fgrep e (peer grep -F -n e)" "$(best quiet shell 'fgrep e big > out')" "$(best quiet sh -c 'grep -F -n e big > out')"
cat=$(best quiet sh -c 'cat big > out')
row "cat (peer coreutils cat)" "$(best quiet shell 'cat big > out')" "$cat"
if [ -x "$textcopy" ]; then
    row "floor: textcopy (peer coreutils cat)" "$(best quiet sh -c "'$textcopy' < big > out")" "$cat"
else
    echo "textcopy: not built (cmake -DSHELL_BENCH=ON)"
fi
pipeline='cat big | fgrep e | cat > out'
if command -v dash >/dev/null; then
    row "cat | fgrep e | cat (peer dash)" "$(best quiet shell "$pipeline")" \
        "$(best quiet dash -c 'cat big | grep -F e | cat > out')"
else
    echo "dash: not installed (scripts/deps.sh --bench)"
fi
# The same three stages as three lines, each writing the file the next reads.
stages=$(($(best quiet shell 'cat big > p1') + $(best quiet shell 'fgrep e p1 > p2') + \
    $(best quiet shell 'cat p2 > out')))
row "cat | fgrep e | cat (peer its stages)" "$(best quiet shell "$pipeline")" "$stages"

# Memory: one line of 100 MB whose match comes at its end, so that it is
# printed whole; the peak resident size of the shell that searches it.
if [ -x /usr/bin/time ]; then
    { head -c 100000000 /dev/zero | tr '\0' x; echo MATCH; } >line
    echo 'fgrep MATCH line > out' >search.sh
    DOSDRIVES="C:$work;/:-" /usr/bin/time -o mem -f %M setsid -w "$ours" <search.sh >/dev/null 2>&1
    kb=$(tail -1 mem)
    printf "%-40s %7s MB\n" "fgrep, a line of 100 MB: peak memory" "$((kb / 1024))"
else
    echo "/usr/bin/time: not installed (scripts/deps.sh --bench)"
fi
