"""The terminal checks' driver: the shell runs in a tmux server of its own,
keys go in through send-keys, and the screen and cursor are read back."""

import argparse
import os
import shutil
import subprocess
import time

WAIT = 10.0


class Tmux:
    """One shell in a window width by height, in the drive where/c mapped as
    C: (its current directory), with where/tmp for its scratch files."""

    def __init__(self, shell, width, height, where, term):
        self.sock = os.path.join(where, "sock")
        self.height = height
        self.drive = os.path.join(where, "c")
        tmp = os.path.join(where, "tmp")
        os.makedirs(self.drive, exist_ok=True)
        os.makedirs(tmp, exist_ok=True)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DOSDRIVES": f"C:{self.drive}",
               "TMPDIR": tmp, "TERM": term}
        self.run("new-session", "-d", "-x", str(width), "-y", str(height), "-c", self.drive, "--",
                 "env", "-i", *[f"{k}={v}" for k, v in env.items()], shell)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        subprocess.run(["tmux", "-S", self.sock, "kill-server"], capture_output=True)

    def run(self, *args):
        # A UTF-8 locale, so that tmux shows characters of several bytes.
        env = dict(os.environ, LANG="C.UTF-8")
        return subprocess.run(["tmux", "-S", self.sock, "-f", "/dev/null"] + list(args),
                              check=True, capture_output=True, text=True, env=env).stdout

    def keys(self, *names):
        """Keys by tmux's names ("Enter", "Escape", "C-Right")."""
        self.run("send-keys", *names)

    def text(self, s):
        self.run("send-keys", "-l", s)

    def screen(self, escapes=False):
        """Every row of the window, without the blanks at its end (with
        escapes, the attributes as the sequences that set them)."""
        rows = self.run("capture-pane", "-p", *(["-e"] if escapes else [])).split("\n")
        return [row.rstrip() for row in rows[: self.height]]

    def cursor(self):
        """Column and row, counted from 0."""
        return tuple(int(n) for n in self.run("display", "-p", "#{cursor_x} #{cursor_y}").split())

    def until(self, ready):
        """Waits until ready(rows, cursor) holds: the rows then, or None
        when it did not in time."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            rows = self.screen()
            if ready(rows, self.cursor()):
                return rows
            time.sleep(0.05)
        return None


def shown(rows):
    """The rows for a message, without the empty ones at the end."""
    rows = list(rows)
    while rows and not rows[-1]:
        rows.pop()
    return rows


def main(name, check):
    """Runs check(shell) for --shell, which gives the problems it found, and
    reports them; skips when tmux cannot be found."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    shell = os.path.abspath(parser.parse_args().shell)
    if not shutil.which("tmux"):
        print(f"{name}: skipped, tmux is not installed (scripts/deps.sh installs it)")
        return 0
    problems = check(shell)
    for p in problems:
        print("FAIL " + p)
    print(f"{name}: {'failed' if problems else 'passed'}")
    return 1 if problems else 0
