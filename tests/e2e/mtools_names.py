#!/usr/bin/env python3
"""The 8.3 names against the ones mtools writes on a FAT image. The same
names go into a host directory (the shell's D:) and, with mcopy, onto a
fresh FAT image; mdir then shows the short name mtools gave each. Own
names and long names alone with their basis are the same on both sides.
Where several long names share a basis, mtools numbers them ~1, ~2 in the
order they were copied, and the shell shows each one's key, which stays
whatever comes and goes: those groups differ by design and are listed.
Non-ASCII characters mtools writes in its code page, where the shell puts
'_'. Skips (exit 77) only when mtools or mkfs.fat are not installed."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from dosnames import listed, opened

SKIP = 77
# Alone with their basis, or their own names: the same on both sides.
ALONE = [
    "This is a long name.kna", "alain.knapsack", ".bashrc", "x.tar.gz", "Documents",
    "prn.txt", "a b", "a+b", "hello world", ".config.yaml", "name.with.many.dots.md",
    "Program Files", "CMakeLists.txt", "index.html", "jquery.min.js", "verylongname.cpp",
    "readme", "README.TXT", "MiXeD.tXt", "x~1", "file.ab-", "amp&name.txt",
]
# Several to a basis: numbered by mtools, keys in the shell.
GROUPS = ["LongFileA.txt", "LongFileB.txt", "LongFileC.txt", "photo_0001.jpeg",
          "photo_0002.jpeg", "photo_0003.jpeg"]
# mtools keeps é in its code page, a character DOS has in CP850.
CODEPAGE = ["café.txt", "naïve résumé.doc"]
FAILURES = []


def check(cond, what):
    if not cond:
        FAILURES.append(what)
        print("FAIL " + what)
    return cond


def shortnames(image):
    """mtools' short name for each long name on the image's root."""
    env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
    out = subprocess.run(["mdir", "-a", "-i", image, "::"], capture_output=True, env=env,
                         check=True).stdout.decode("utf-8", "replace")
    names = {}
    for line in out.splitlines():
        m = re.match(r"^(\S.{7}) (.{3}) +(<DIR>|\d+) +\S+ +\S+ *(.*)$", line)
        if not m:
            continue
        base, ext, _, long = (g.strip() for g in m.groups())
        short = base + ("." + ext if ext else "")
        names[long or short] = short.upper()
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    binary = os.path.abspath(parser.parse_args().shell)
    for tool in ("mcopy", "mdir", "mkfs.fat"):
        if not shutil.which(tool, path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin"):
            print(f"skip: mtools: {tool} is not installed (scripts/deps.sh installs mtools "
                  "and dosfstools)")
            return SKIP
    os.environ["PATH"] = os.environ.get("PATH", "") + ":/usr/sbin:/sbin"
    root = tempfile.mkdtemp(prefix="mtools-names-")
    try:
        tree = os.path.join(root, "tree")
        os.makedirs(tree)
        image = os.path.join(root, "fat.img")
        subprocess.run(["mkfs.fat", "-C", image, "4096"], capture_output=True, check=True)
        every = ALONE + GROUPS + CODEPAGE
        for name in every:
            with open(os.path.join(tree, name), "w") as f:
                f.write(name + "\n")
        env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
        for name in every:
            subprocess.run(["mcopy", "-i", image, os.path.join(tree, name), "::"],
                           capture_output=True, env=env, check=True)
        theirs = shortnames(image)
        names = listed(binary, root, tree)
        ours = dict(zip(opened(binary, root, tree, names), names))
        for name in ALONE:
            check(ours.get(name) is not None and ours.get(name) == theirs.get(name),
                  f"{name!r}: the shell shows {ours.get(name)!r}, mtools {theirs.get(name)!r}")
        for name in GROUPS + CODEPAGE:
            mine, its = ours.get(name), theirs.get(name)
            check(mine is not None and its is not None, f"{name!r}: named on both sides")
            print(f"by design: {name!r}: the shell {mine}, mtools {its}")
            check(mine != its or name in CODEPAGE, f"{name!r}: a group's key is no ~N")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print(f"mtools names: {len(ALONE) + len(GROUPS) + len(CODEPAGE)} names, "
          f"{len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
