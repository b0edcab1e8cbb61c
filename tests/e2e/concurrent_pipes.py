#!/usr/bin/env python3
"""Two shells run pipelines and here documents at the same time, on the same
drive and with the same TMPDIR: neither may ever read the other's scratch
files, and both must leave nothing behind."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading

import sandbox

ROUNDS = 1000


def script(tag):
    lines = []
    for i in range(ROUNDS):
        word = f"{tag}{i}"
        lines += [
            f"echo {word} | read x",
            "echo $x",
            f"echo {word}a | echo {word}b | read y; read z < /tmp/shtmp1",
            "echo $z $y",
            "read w <<END",
            word,
            "END",
            "echo $w",
        ]
    return "".join(line + "\n" for line in lines).encode()


def expected(tag):
    out = []
    for i in range(ROUNDS):
        word = f"{tag}{i}"
        out += [word, f"{word}a {word}b", word]
    return "".join(line + "\r\n" for line in out).encode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    opts = parser.parse_args()

    root = tempfile.mkdtemp(prefix="pipes-")
    try:
        drive = os.path.join(root, "c")
        tmpdir = os.path.join(root, "tmp")
        os.makedirs(drive)
        os.makedirs(tmpdir)
        # C:/tmp exists beforehand: two shells starting on a drive without it
        # would race to create it, which is no matter of the scratch files.
        os.makedirs(os.path.join(drive, "tmp"))
        env = {"DOSDRIVES": f"C:{drive}", "TMPDIR": tmpdir}
        tags = ["P", "Q"]
        procs = []
        for tag in tags:
            proc = subprocess.Popen(
                [opts.shell],
                stdin=subprocess.PIPE,
                stdout=subprocess.PIPE,
                stderr=subprocess.PIPE,
                env=env,
                cwd=drive,
                start_new_session=True,
            )
            procs.append(proc)
        # Both shells are started before either gets its input, so their
        # lines run side by side.
        results = [None] * len(procs)

        def talk(n):
            results[n] = procs[n].communicate(script(tags[n]), timeout=300)

        feeders = [threading.Thread(target=talk, args=(n,)) for n in range(len(procs))]
        for t in feeders:
            t.start()
        for t in feeders:
            t.join()

        problems = []
        for tag, proc, (out, err) in zip(tags, procs, results):
            if out != expected(tag):
                problems.append(f"shell {tag}: stdout differs (first 200 bytes: {out[:200]!r})")
            if err:
                problems.append(f"shell {tag}: stderr {err[:200]!r}")
            if proc.returncode != 0:
                problems.append(f"shell {tag}: exit code {proc.returncode}")
        if sandbox.scratch_left(tmpdir):
            problems.append(f"scratch left behind: {sandbox.scratch_left(tmpdir)}")
        # The scratch files never land in C:/tmp.
        left = [os.path.relpath(os.path.join(d, f), drive)
                for d, _, files in os.walk(drive) for f in files]
        if left:
            problems.append(f"files left on the drive: {left}")
        for p in problems:
            print(p)
        print("concurrent pipes: " + ("FAIL" if problems else "ok"))
        return 1 if problems else 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
