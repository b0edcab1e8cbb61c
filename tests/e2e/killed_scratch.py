#!/usr/bin/env python3
"""A shell killed by SIGKILL cannot remove its scratch directory; the next
shell that starts removes it, and leaves alone the directory of a shell
that still runs. The scratch directories live in the user's own private
directory, shell-UID, which is all the sweep reads."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def start(shell, env, cwd):
    """A shell that has made its scratch directory and waits for input."""
    proc = subprocess.Popen([shell], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=env, cwd=cwd)
    proc.stdin.write(b"echo a | read x\necho ready\n")
    proc.stdin.flush()
    if proc.stdout.readline() != b"ready\r\n":
        raise SystemExit("the shell did not answer")
    return proc


def scratch_dirs(tmpdir):
    """The scratch directories in the user's own directory under tmpdir."""
    users = os.path.join(tmpdir, f"shell-{os.geteuid()}")
    return sorted(os.listdir(users)) if os.path.isdir(users) else []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    opts = parser.parse_args()
    opts.shell = os.path.abspath(opts.shell)
    root = tempfile.mkdtemp(prefix="killed-")
    problems = []
    try:
        drive = os.path.join(root, "c")
        tmpdir = os.path.join(root, "tmp")
        os.makedirs(os.path.join(drive, "tmp"))
        os.makedirs(tmpdir)
        env = {"DOSDRIVES": f"C:{drive}", "TMPDIR": tmpdir}

        killed = start(opts.shell, env, drive)
        left = scratch_dirs(tmpdir)
        killed.send_signal(signal.SIGKILL)
        killed.wait()
        if len(left) != 1 or scratch_dirs(tmpdir) != left:
            problems.append(f"a killed shell's directory should stay until the next start: {left}")

        running = start(opts.shell, env, drive)
        kept = [n for n in scratch_dirs(tmpdir) if n not in left]
        after = subprocess.run([opts.shell], input=b"echo x | read y\n", env=env, cwd=drive,
                               capture_output=True, timeout=30)
        if after.returncode != 0 or after.stderr:
            problems.append(f"the next shell failed: {after.returncode} {after.stderr!r}")
        if scratch_dirs(tmpdir) != kept:
            problems.append(f"after the next shell: {scratch_dirs(tmpdir)}, wanted {kept}")
        running.stdin.close()
        running.wait(timeout=30)
        if scratch_dirs(tmpdir):
            problems.append(f"left behind at the end: {scratch_dirs(tmpdir)}")
        users = os.stat(os.path.join(tmpdir, f"shell-{os.geteuid()}"), follow_symlinks=False)
        if users.st_mode & 0o777 != 0o700 or users.st_uid != os.geteuid():
            problems.append(f"the user's directory is {oct(users.st_mode)}, {users.st_uid}")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for p in problems:
        print("FAIL", p)
    print(f"{0 if problems else 1} passed, {len(problems)} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
