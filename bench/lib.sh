# The benchmarks' common routines; sourced, with $runs set by the script.

now() { date +%s%N; }

# Microseconds of the best of $runs runs of: "$@". The command named by
# $before (none by default) runs ahead of each, outside the time.
best() {
    best_=
    r=0
    while [ $r -lt "$runs" ]; do
        ${before:-:}
        t0=$(now)
        "$@"
        t1=$(now)
        us=$(((t1 - t0) / 1000))
        if [ -z "$best_" ] || [ "$us" -lt "$best_" ]; then best_=$us; fi
        r=$((r + 1))
    done
    echo "$best_"
}

# "$@" with its output dropped; what it says on error is shown and ends
# the benchmark.
quiet() {
    "$@" >/dev/null 2>"${TMPDIR:-/tmp}/bench-err.$$" ||
        { cat "${TMPDIR:-/tmp}/bench-err.$$" >&2; rm -f "${TMPDIR:-/tmp}/bench-err.$$"; exit 1; }
    rm -f "${TMPDIR:-/tmp}/bench-err.$$"
}

# $1 / $2, with $3 decimals (2).
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN { printf "%." d "f", a / b }'; }

# Microseconds as milliseconds, one decimal.
ms() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1000 }'; }

# The scripts of the line benchmarks, on standard output, in this shell's
# form ($1 = ours) or a POSIX shell's ($1 = posix).
# 10,000 builtin commands: echo, and setting a variable.
builtinlines() {
    if [ "$1" = ours ]; then set_="set "; else set_=''; fi
    i=0
    while [ $i -lt 5000 ]; do
        echo "echo hello world $i"
        echo "${set_}X=value$i"
        i=$((i + 1))
    done
}

# 10,000 lines as users write them, four kinds 2,500 times after one alias:
# a variable set, the alias with it, an echo redirected to the file $2, and
# a ;-separated pair.
mixedlines() {
    if [ "$1" = ours ]; then
        set_="set " alias_="alias hi 'echo hello'"
    else
        set_='' alias_="alias hi='echo hello'"
    fi
    echo "$alias_"
    i=0
    while [ $i -lt 2500 ]; do
        echo "${set_}N=$i"
        echo "hi there \$N"
        echo "echo line \$N > $2"
        echo "${set_}Y=\$N ; echo \$N"
        i=$((i + 1))
    done
}

# About $1 bytes of lines of words, a third of them without an "e".
textlines() {
    awk -v size="$1" 'BEGIN { srand(7); split("alpha bravo charlie delta echo foxtrot golf hotel india kilo lima", w, " ");
         n = 0; while (n < size) { line = ""; k = 4 + int(rand() * 8);
           for (i = 0; i < k; i++) line = line w[1 + int(rand() * 11)] " ";
           line = line int(rand() * 100000); print line; n += length(line) + 1 } }'
}

# $2 empty files in the directory $1: half of them have DOS names, half
# names that need an alias.
flatdir() {
    i=0
    while [ $i -lt "$2" ]; do
        : >"$1/F$i.TXT"
        : >"$1/Long File Name $i.text"
        i=$((i + 2))
    done
}

# $2 directories of $3 empty files each in the directory $1.
treedir() {
    d=0
    while [ $d -lt "$2" ]; do
        mkdir "$1/dir$d"
        f=0
        while [ $f -lt "$3" ]; do
            : >"$1/dir$d/f$f.c"
            f=$((f + 1))
        done
        d=$((d + 1))
    done
}
