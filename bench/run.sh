#!/bin/sh
# Runs the benchmarks of a build made with -DSHELL_BENCH=ON, one step each.
# Usage: bench/run.sh BUILD-DIR
set -eu
build=${1:?usage: bench/run.sh BUILD-DIR}

echo "== directory search and name lookup: cost per entry"
"$build/bench/dirsearch"

echo
"$(dirname "$0")/shells.sh" "$build/shell"

echo
"$(dirname "$0")/listing.sh" "$build/shell"

echo
echo "== system calls of ls on 10,000 entries that need the alias rules"
"$(dirname "$0")/names.sh" "$build/shell"

echo
"$(dirname "$0")/copy.sh" "$build/shell"

echo
"$(dirname "$0")/filters.sh" "$build/shell"

echo
"$(dirname "$0")/dosbox.sh" "$build/shell"
