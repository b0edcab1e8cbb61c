"""The names the shell shows for a host directory mounted as D:, and the
host file each name opens (each file of these trees holds its own host
name), for the tests that hold the shell's names against another program's."""

import os
import re
import subprocess


def run(binary, root, share, script):
    """The shell's standard output for script, with the share as D:."""
    cdrive, tmpdir = os.path.join(root, "c"), os.path.join(root, "tmp")
    for d in (cdrive, tmpdir):
        os.makedirs(d, exist_ok=True)
    env = {"DOSDRIVES": f"C:{cdrive};D:{share}", "TMPDIR": tmpdir}
    done = subprocess.run([binary], input=script.encode(), capture_output=True, env=env,
                          cwd=cdrive, timeout=60, start_new_session=True)
    return done.stdout.decode("utf-8", "surrogateescape")


def listed(binary, root, share):
    """Every name the shell's ls shows on D:, upper case."""
    out = run(binary, root, share, "ls -a -c -q d:\n")
    return [n.upper().rstrip("/") for n in re.findall(r"^(\S+) *\r$", out, re.M)]


def opened(binary, root, share, words):
    """The host name of the file each word opens (each file holds its own
    name), or None."""
    script = "".join(f"cat 'd:{w}'\necho ===\n" for w in words)
    parts = run(binary, root, share, script).split("===\r\n")
    return [p[:-2] if p.endswith("\r\n") else None for p in parts[:len(words)]]
