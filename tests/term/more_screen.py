#!/usr/bin/env python3
"""Shows more's pages on a real terminal emulator (tmux, 80 by 25) and reads
the screen back: the text on rows 1 to 23, the status line on row 25 in
reverse video, yellow on blue, and rows that break where the copy to a file
breaks them. Skips when tmux cannot be found."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

WAIT = 10.0


class Tmux:
    def __init__(self, socket):
        self.socket = socket

    def __call__(self, *args):
        return subprocess.run(
            ["tmux", "-S", self.socket] + list(args),
            check=True,
            capture_output=True,
            text=True,
        ).stdout

    def screen(self, escapes=False):
        args = ["capture-pane", "-p", "-t", "t"] + (["-e"] if escapes else [])
        return self(*args).split("\n")[:25]

    def wait_any(self, text):
        """Waits until some screen row begins with text."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            if any(r.startswith(text) for r in self.screen()):
                return
            time.sleep(0.05)
        raise AssertionError(f"no row showed {text!r}:\n" + "\n".join(self.screen()))

    def wait_for(self, row, text):
        """Waits until screen row (1-based) begins with text."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            rows = self.screen()
            if len(rows) >= row and rows[row - 1].startswith(text):
                return rows
            time.sleep(0.05)
        raise AssertionError(f"row {row} never showed {text!r}:\n" + "\n".join(self.screen()))


def check(cond, what, problems):
    if not cond:
        problems.append(what)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    shell = os.path.abspath(parser.parse_args().shell)
    if not shutil.which("tmux"):
        print("more_screen: skipped, tmux is not installed (scripts/deps.sh installs it)")
        return 0
    problems = []
    with tempfile.TemporaryDirectory(prefix="term-") as c:
        with open(os.path.join(c, "fifty"), "w") as f:
            f.write("".join(f"line {i}\n" for i in range(1, 51)))
        long = "a\tb\n" + "L" * 200 + "\n" + "M" * 78 + "\n" + "x" * 10 + "\ty\n"
        with open(os.path.join(c, "long"), "w") as f:
            f.write(long)
        tmux = Tmux(os.path.join(c, "sock"))
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DOSDRIVES": f"C:{c}",
               "TMPDIR": c, "TERM": "xterm"}
        tmux("-f", "/dev/null", "new-session", "-d", "-s", "t", "-x", "80", "-y", "25", "-c", c,
             "env", "-i", *[f"{k}={v}" for k, v in env.items()], shell)
        try:
            tmux("send-keys", "-t", "t", "more fifty", "Enter")
            rows = tmux.wait_for(25, "fifty -")
            check(rows[0] == "line 1" and rows[22] == "line 23" and rows[23] == "",
                  f"page 1 rows: {rows!r}", problems)
            check(rows[24].rstrip() == "fifty -        391 bytes - 44% displayed"
                  " - <ESC> = skip to next file", f"status row: {rows[24]!r}", problems)
            colour = tmux.screen(escapes=True)
            check("\x1b[7m" in colour[24] or ";7m" in colour[24],
                  f"status row not in reverse video: {colour[24]!r}", problems)
            check("33" in colour[0] and "44" in colour[0],
                  f"text not yellow on blue: {colour[0]!r}", problems)
            tmux("send-keys", "-t", "t", "x")
            rows = tmux.wait_for(1, "line 24")
            check(rows[22] == "line 46", f"page 2 rows: {rows!r}", problems)
            tmux("send-keys", "-t", "t", "Escape")
            tmux.wait_any("1%")

            # The screen rows of a page are the lines of the copy to a file.
            tmux("send-keys", "-t", "t", "cls", "Enter")
            tmux.wait_any("2%")
            tmux("send-keys", "-t", "t", "more long > copy", "Enter")
            tmux.wait_any("3%")
            tmux("send-keys", "-t", "t", "more long", "Enter")
            rows = tmux.wait_for(25, "long -")
            with open(os.path.join(c, "copy"), "rb") as f:
                copy = f.read().decode().split("\r\n")[:-2]
            check([r.rstrip() for r in rows[: len(copy)]] == [r.rstrip() for r in copy],
                  f"screen {rows[:len(copy)]!r}\n  copy {copy!r}", problems)
            tmux("send-keys", "-t", "t", "x")
        finally:
            subprocess.run(["tmux", "-S", tmux.socket, "kill-server"], capture_output=True)
    for p in problems:
        print("FAIL", p)
    print(f"more_screen: {'failed' if problems else 'passed'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
