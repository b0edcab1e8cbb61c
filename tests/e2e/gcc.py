#!/usr/bin/env python3
"""A C program of two files built with gcc from the shell and run: gcc
finds its own parts (cc1, as, ld) from the name the shell gives it.
Skips (exit 77) only when gcc is not installed."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

SOURCES = {
    "main.c": '#include <stdio.h>\n#include "twice.h"\n'
    'int main(void) { printf("%d\\n", twice(21)); return 3; }\n',
    "twice.c": '#include "twice.h"\nint twice(int x) { return 2 * x; }\n',
    "twice.h": "int twice(int x);\n",
}

# Built at once, and in two steps (an object file, then the link); each
# program prints 42 and ends with 3.
SCRIPT = """gcc *.c -o app
app
echo status $status
gcc -c twice.c
gcc main.c twice.o -o app2
./app2
echo status $status
"""
WANT = b"42\nstatus 3\r\n42\nstatus 3\r\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    shell = os.path.abspath(parser.parse_args().shell)
    gcc = shutil.which("gcc")
    if not gcc:
        print("gcc is not installed: skipped")
        return SKIP
    bindir = os.path.dirname(os.path.realpath(gcc))
    with tempfile.TemporaryDirectory() as root:
        work = os.path.join(root, "c")
        os.mkdir(work)
        for name, text in SOURCES.items():
            with open(os.path.join(work, name), "w") as f:
                f.write(text)
        tmp = os.path.join(root, "tmp")
        os.mkdir(tmp)
        # The compiler's directory is a drive of its own, seen only for
        # reading; nothing else of the host is.
        env = {
            "DOSDRIVES": f"C:{work};G:{bindir};/:-",
            "PATH": bindir,
            "TMPDIR": tmp,
        }
        proc = subprocess.run([shell], input=SCRIPT.encode(), capture_output=True, env=env,
                              cwd=work, timeout=120, start_new_session=True)
    ok = proc.stdout == WANT and proc.stderr == b"" and proc.returncode == 0
    if not ok:
        print("FAIL gcc from the shell")
        print(f"    stdout want {WANT!r}\n           got  {proc.stdout!r}")
        print(f"    stderr {proc.stderr!r}, exit {proc.returncode}")
        return 1
    print("gcc: a two-file program built and run")
    return 0


if __name__ == "__main__":
    sys.exit(main())
