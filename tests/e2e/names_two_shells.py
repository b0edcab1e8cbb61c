#!/usr/bin/env python3
"""Two shells on one directory: while one creates and deletes siblings of a
long name in a loop (every one sharing its basis), the other reads the
file by its aliases, BASIS~1 and its key, over and over. Each read gives the
holder's content or "can't open", never another file's."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

SIBLINGS = 300
READS = 1500
HOLDER, KEY = "LongFileB.txt", "l0adg4~d.txt"


def start(binary, root, script):
    tmpdir = os.path.join(root, "tmp" + str(len(os.listdir(root))))
    os.makedirs(tmpdir)
    env = {"DOSDRIVES": f"C:{os.path.join(root, 'c')}", "TMPDIR": tmpdir}
    return subprocess.Popen([binary], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, env=env, cwd=os.path.join(root, "c"),
                            start_new_session=True), script.encode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    binary = os.path.abspath(parser.parse_args().shell)
    root = tempfile.mkdtemp(prefix="names-two-")
    try:
        os.makedirs(os.path.join(root, "c"))
        with open(os.path.join(root, "c", HOLDER), "w") as f:
            f.write("holder\n")
        writer = "".join(f"echo sibling {i} > LongFile{i:03}.txt\n"
                         f"rm LongFile{(i * 7) % SIBLINGS:03}.txt\n" for i in range(SIBLINGS))
        reader = f"cat longfi~1.txt\ncat {KEY}\n" * (READS // 2)
        procs = [start(binary, root, writer), start(binary, root, reader)]
        for proc, script in procs:
            proc.stdin.write(script)
            proc.stdin.close()
        outs = [proc.stdout.read().decode("latin-1") for proc, _ in procs]
        for proc, _ in procs:
            proc.wait(timeout=120)
        lines = outs[1].split("\r\n")[:-1]
        wrong = [ln for ln in lines
                 if ln != "holder" and not re.fullmatch(r"can't open (longfi~1\.txt)", ln)]
        held = sum(ln == "holder" for ln in lines)
        print(f"two shells: {len(lines)} reads, {held} by the holder, {len(wrong)} wrong")
        if wrong or len(lines) != READS:
            print("FAIL another file or a lost read:", wrong[:10], len(lines))
            return 1
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
