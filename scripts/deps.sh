#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present.
# As root it installs what is missing; otherwise it prints the line to run.
set -eu
want="cmake ninja-build g++ libgtest-dev python3 clang libclang-rt-14-dev"
[ "${1:-}" = "--bench" ] && want="$want dash bash valgrind time"
missing=""
for pkg in $want; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  echo "installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
  echo "missing Debian packages; run:" >&2
  echo "  sudo apt-get install$missing" >&2
  exit 1
fi
