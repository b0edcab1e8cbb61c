#!/usr/bin/env python3
"""Feeds the shell thousands of random lines and checks that it survives.

Each script runs on a fresh scratch drive C: with an empty PATH and no
controlling terminal. The shell must end by itself within the time limit,
never on a signal: its exit code is its last command's status as a byte, or
200 (too many arguments for a builtin) or 255 (out of memory). The
lines come from a fixed seed, so a failure repeats; the failing script is
written out for replay.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

CODES = range(256)
TIMEOUT = 30

COMMANDS = [
    "echo", "echo -n", "set", "alias", "unalias", "history", "read", "error", "version",
    "commands", "switchar", "mon", "cls", "sh", "cd", "pwd", "md", "rd", "pushd", "popd",
    "dirs", "ls", "ls -l", "dir", "du", "cat", "tee", "y", "more", "dump", "hd", "fgrep",
    "cp", "mv", "rm", "chmod", "touch", "c:", "d:", "frob", "x", "LS", "ECHO", "'echo'",
    "#", "",
]
WORDS = [
    "a", "b.c", "sub", "sub/x.c", "x.sh", "nosuch", "..", ".", "/", "c:/", "d:x", "f", "f2",
    "*", "*.*", "*.c", "?", "sub/*", "sub\\*.c", "'*.c'", '"*"', "x'*'", "file?",
    "$X", "$$", "$", "$1", "$status", "$NOSUCH", "$X$Y", "\\$X", "'$X'", '"$X\\n"',
    "!!", "!-1", "!-1:2", "!#", "!#:1", "!!$", "!!*", "!abc", "!", "!0", "!!:1.bak", "a!b",
    "'a b'", '"a b"', "'unclosed", '"open', "\\", "\\;", "a\\b", '"\\a\\b\\f\\n\\r\\t"',
    "=", "X=1", "NOGLOB=1", "NOGLOB=", "PROMPT=$p$g", "`x=echo", "-n", "-l", "-v", "-s",
    "255", "0", "-3", "on", "off",
]
SEPARATORS = [" ", " ", " ", "  ", "\t", ";", " ; ", "&&", " && ", "||", " | ", "|", "&"]
REDIRECTS = ["> f", ">> f", "< f", ">& f", "<< END", ">f2", "<nosuch", "> sub", "> x.sh"]


def word(rng):
    r = rng.random()
    if r < 0.002:
        return "many/*.*"  # more words than a builtin takes
    if r < 0.05:
        return "".join(chr(rng.randrange(1, 256)) for _ in range(rng.randrange(1, 12)))
    if r < 0.07:
        return rng.choice("abxyz*?$!") * rng.randrange(50, 300)
    return rng.choice(WORDS)


def command(rng):
    parts = [rng.choice(COMMANDS)]
    for _ in range(rng.randrange(0, 6)):
        parts.append(rng.choice(REDIRECTS) if rng.random() < 0.1 else word(rng))
    return " ".join(parts)


def line(rng):
    text = command(rng)
    while rng.random() < 0.3:
        text += rng.choice(SEPARATORS) + command(rng)
    if rng.random() < 0.05:
        text += "\\"  # joins the next line
    return text


def script(rng, lines):
    out = []
    for _ in range(lines):
        out.append(line(rng))
        if rng.random() < 0.03:
            out.append("a here document line\nEND")
        if rng.random() < 0.002:
            out.append("exit")
    return ("\n".join(out) + "\n").encode("latin-1")


def run(shell, text, index, keep):
    root = tempfile.mkdtemp(prefix="stress-")
    try:
        drive = os.path.join(root, "c")
        scratch = os.path.join(root, "tmp")
        for d in (drive, scratch, os.path.join(drive, "sub")):
            os.makedirs(d)
        os.makedirs(os.path.join(drive, "many"))
        names = ["a", "b.c", "sub/x.c", ".hidden"] + [f"many/f{n}.txt" for n in range(260)]
        for name in names:
            with open(os.path.join(drive, name), "w") as f:
                f.write("some text\n")
        env = {"DOSDRIVES": f"C:{drive}", "TMPDIR": scratch, "PATH": ""}
        try:
            proc = subprocess.run(
                [shell], input=text, capture_output=True, env=env, cwd=drive,
                timeout=TIMEOUT, start_new_session=True,
            )
        except subprocess.TimeoutExpired:
            problem = f"did not end within {TIMEOUT} s"
        else:
            if proc.returncode in CODES:
                return None
            problem = f"exit code {proc.returncode}\n{proc.stderr[-2000:]!r}"
        path = os.path.join(keep, f"stress-{index}.sh")
        with open(path, "wb") as f:
            f.write(text)
        return f"script {index} ({path}): {problem}"
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    parser.add_argument("--seed", type=int, default=2024)
    parser.add_argument("--scripts", type=int, default=60)
    parser.add_argument("--lines", type=int, default=150)
    parser.add_argument("--keep", default=tempfile.gettempdir(), help="where failing scripts go")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    opts = parser.parse_args()

    rng = random.Random(opts.seed)
    scripts = [script(rng, opts.lines) for _ in range(opts.scripts)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
        results = list(pool.map(lambda i: run(opts.shell, scripts[i], i, opts.keep),
                                range(len(scripts))))
    failures = [r for r in results if r]
    for f in failures:
        print("FAIL " + f)
    total = opts.scripts * opts.lines
    print(f"stress: {len(scripts) - len(failures)} of {len(scripts)} scripts "
          f"({total} lines) ended soundly")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
