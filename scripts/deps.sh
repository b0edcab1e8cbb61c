#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present.
# As root it installs what is missing; otherwise it prints the line to run.
# The peers some tests start are optional: Samba, which the attribute and
# name tests talk to, mtools (with dosfstools for the FAT image), which the
# 8.3 names are held against, and DOSBox and nasm, with which the DOS
# program test assembles and runs its programs. Without them (and no root
# to install them) the build goes on and those tests say they skipped.
set -eu
want="cmake ninja-build g++ libgtest-dev python3 clang libclang-rt-14-dev util-linux tmux"
# the manual page, the Debian package and its checks
want="$want man-db groff-base gzip dpkg-dev fakeroot lintian"
peers="samba smbclient mtools dosfstools dosbox nasm"
[ "${1:-}" = "--bench" ] && want="$want dash bash coreutils strace valgrind time"
absent() {
  local out=""
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      out="$out $pkg"
  done
  echo "$out"
}
missing=$(absent $want)
peersmissing=$(absent $peers)
[ -z "$missing$peersmissing" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  echo "installing:$missing$peersmissing"
  apt-get update -qq || [ -z "$missing" ]
  [ -z "$missing" ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  [ -z "$peersmissing" ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $peersmissing ||
    echo "could not install$peersmissing; the tests that need them will skip" >&2
elif [ -n "$missing" ]; then
  echo "missing Debian packages; run:" >&2
  echo "  sudo apt-get install$missing$peersmissing" >&2
  exit 1
else
  echo "the tests that need$peersmissing will skip; to run them:" >&2
  echo "  sudo apt-get install$peersmissing" >&2
fi
