#!/bin/sh
# This tree's shell beside an earlier revision's, in instructions
# (bench/instructions.sh). Both are Release builds: this tree's in
# build-bench, as make bench builds it; the revision's in a scratch worktree
# outside the repository, removed afterwards.
# Usage: bench/compare.sh REVISION; JOBS sets the jobs of each build (2).
set -eu
rev=${1:?usage: bench/compare.sh REVISION}
here=$(cd "$(dirname "$0")" && pwd)
top=$(git -C "$here" rev-parse --show-toplevel)
commit=$(git -C "$top" rev-parse --verify --quiet "$rev^{commit}") ||
    { echo "$rev: no such revision" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'git -C "$top" worktree remove --force "$scratch/tree" 2>/dev/null || :; rm -rf "$scratch"' EXIT

# The shell of the source tree $1, built in $2; what the build says is
# shown only when it fails.
release() {
    { cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHELL_BENCH=ON &&
        ninja -C "$2" -j "${JOBS:-2}" shell; } >"$scratch/build.log" 2>&1 ||
        { cat "$scratch/build.log" >&2; exit 1; }
}

git -C "$top" worktree add --detach "$scratch/tree" "$commit" >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log" >&2; exit 1; }
release "$scratch/tree" "$scratch/build"
release "$top" "$top/build-bench"
echo "old: $(git -C "$top" log -1 --format='%h %s' "$commit")"
echo "new: this tree, at $(git -C "$top" log -1 --format='%h %s')"
"$here/instructions.sh" "$scratch/build/shell" "$top/build-bench/shell"
