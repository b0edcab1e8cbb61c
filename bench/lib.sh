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

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Microseconds as milliseconds, one decimal.
ms() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1000 }'; }
