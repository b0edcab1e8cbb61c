#!/bin/sh
# Instructions counted by callgrind, of one shell or of an old and a new one
# side by side. They do not depend on the machine's load, so a change of a
# percent shows: start-up (an empty script, and one that ends by the exit
# command, which unwinds the loop's frames), the line scripts of shells.sh
# (also per line, start-up taken off), cat, fgrep and a pipeline of both
# over 4 MB of text, ls -l and ls -lR on 4,000 entries, and cp of 32 MiB.
# Usage: bench/instructions.sh [OLD-SHELL] NEW-SHELL
# KEEP=DIR keeps each run's profile as DIR/WORKLOAD.old and .new, for
# callgrind_annotate --inclusive=yes.
# Each workload runs in a scratch directory of its own, which is drive C:
# (the host root gets no drive), with no environment but DOSDRIVES and
# TMPDIR. Its console output and the files it writes must be the same for
# both shells: a row is marked when they are not.
set -eu
case $# in
1) shells=new old='' new=$1 ;;
2) shells="old new" old=$1 new=$2 ;;
*)
    echo "usage: bench/instructions.sh [OLD-SHELL] NEW-SHELL" >&2
    exit 2
    ;;
esac
valgrind=$(command -v valgrind) || { echo "valgrind: not installed (scripts/deps.sh --bench)" >&2; exit 1; }
setsid=$(command -v setsid)
here=$(cd "$(dirname "$0")" && pwd)
absolute() { case $1 in /* | '') echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
old=$(absolute "$old") new=$(absolute "$new")
# The binary of the shell named old or new.
binary() { if [ "$1" = old ]; then echo "$old"; else echo "$new"; fi; }
for which in $shells; do
    [ -x "$(binary "$which")" ] || { echo "$(binary "$which"): no program" >&2; exit 1; }
done
keep=${KEEP:-}
if [ -n "$keep" ]; then mkdir -p "$keep" && keep=$(cd "$keep" && pwd); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"

. "$here/lib.sh"

# The workloads' directories, each holding its script and its input.
workloads="startup exit builtins mixed cat fgrep pipeline ls-l ls-lR cp"
for name in $workloads; do
    mkdir "$work/$name"
done
: >"$work/startup/script"
echo exit >"$work/exit/script"
builtinlines ours >"$work/builtins/script"
mixedlines ours out >"$work/mixed/script"
textlines 4000000 >"$work/cat/big"
for name in fgrep pipeline; do cp "$work/cat/big" "$work/$name/big"; done
echo "cat big > out" >"$work/cat/script"
echo "fgrep e big > out" >"$work/fgrep/script"
echo "cat big | fgrep e | cat > out" >"$work/pipeline/script"
mkdir "$work/ls-l/flat" "$work/ls-lR/tree"
flatdir "$work/ls-l/flat" 4000
treedir "$work/ls-lR/tree" 40 100
echo "ls -l flat" >"$work/ls-l/script"
echo "ls -lR tree" >"$work/ls-lR/script"
head -c 33554432 /dev/urandom >"$work/cp/big"
echo "cp big copy" >"$work/cp/script"

# The free space of a drive changes on a shared machine.
freespace='s/[0-9]* out of [0-9]* bytes available/FREE bytes available/'

# Instructions of one run of the shell $2 on the workload $1, in its
# directory as drive C:; what it wrote is left in $work/$1.$2.
count() {
    dir=$work/$1 log=$work/$1.$2
    rm -rf "$dir/out" "$dir/copy" "$dir/tmp"
    profile=/dev/null
    if [ -n "$keep" ]; then profile=$keep/$1.$2; fi
    (cd "$dir" && "$setsid" -w env -i DOSDRIVES="C:$dir;/:-" TMPDIR="$work/tmp" \
        "$valgrind" --tool=callgrind --callgrind-out-file="$profile" --log-file="$log.valgrind" \
        "$(binary "$2")" <script >"$log.console" 2>&1)
    sed "$freespace" "$log.console" >"$log"
    for file in out copy; do
        if [ -f "$dir/$file" ]; then echo "$file: $(cksum <"$dir/$file")" >>"$log"; fi
    done
    awk '/Collected :/ { print $4 }' "$log.valgrind"
}

# Whether both shells' runs of workload $1 wrote the same.
same() { [ "$shells" = new ] || cmp -s "$work/$1.old" "$work/$1.new"; }

# A row: its heading $1, a mark $2, then a figure for each shell and, for
# two, their ratio.
row() {
    if [ "$shells" = new ]; then
        printf "%-34s %14s\n" "$1" "$3"
    else
        printf "%-34s %14s %14s %9s%s\n" "$1" "$3" "$4" "$(ratio "$4" "$3" 4)" "$2"
    fi
}

title() {
    case $1 in
    startup) echo "start-up (an empty script)" ;;
    exit) echo "start-up and the exit command" ;;
    builtins) echo "10,000 builtin lines" ;;
    mixed) echo "10,000 mixed lines" ;;
    cat) echo "cat of 4 MB to a file" ;;
    fgrep) echo "fgrep e over 4 MB" ;;
    pipeline) echo "cat | fgrep e | cat > out, 4 MB" ;;
    ls-l) echo "ls -l, 4,000 files" ;;
    ls-lR) echo "ls -lR, 40 directories of 100" ;;
    cp) echo "cp of 32 MiB" ;;
    esac
}

# Instructions per line of a 10,000-line script that took $1, start-up $2.
perline() { awk -v f="$1" -v e="$2" 'BEGIN { printf "%.0f", (f - e) / 10000 }'; }

echo "== instructions (callgrind), one run of each workload"
for which in $shells; do echo "$which: $(binary "$which")"; done
if [ "$shells" = new ]; then
    printf "%-34s %14s\n" workload instructions
else
    printf "%-34s %14s %14s %9s\n" workload old new new/old
fi
for name in $workloads; do
    figures=
    for which in $shells; do figures="$figures $(count "$name" "$which")"; done
    mark=
    same "$name" || mark="   outputs differ"
    # shellcheck disable=SC2086 # a word per shell
    row "$(title "$name")" "$mark" $figures
    case $name in
    startup) startup=$figures ;;
    builtins | mixed)
        per=
        # shellcheck disable=SC2086
        set -- $startup
        for full in $figures; do
            per="$per $(perline "$full" "$1")"
            shift
        done
        # shellcheck disable=SC2086
        row "  per line" "" $per
        ;;
    esac
done
