#!/usr/bin/env python3
"""Shows the console's line editing on a real terminal: the shell runs in
tmux, and what tmux's screen holds after each key is compared with the rows
the prompt and the line must fill (wrapped lines, edits on an earlier row,
resizes both ways). Skips with a message when tmux is not installed.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

WAIT = 10.0
TEXT = "echo abcdefghijklmnopqrstuvwxyz0123456789"


def rows(text, width):
    """The rows a prompt and line fill on a terminal width cells wide."""
    return [text[i : i + width] for i in range(0, len(text), width)]


class Tmux:
    def __init__(self, shell, width, height, where):
        self.sock = os.path.join(where, "sock")
        drive = os.path.join(where, "c")
        tmp = os.path.join(where, "tmp")
        os.mkdir(drive)
        os.mkdir(tmp)
        self.run("new-session", "-d", "-x", str(width), "-y", str(height), "--",
                 "env", "-i", f"DOSDRIVES=C:{drive}", f"TMPDIR={tmp}",
                 "TERM=screen", shell)

    def run(self, *args):
        # A UTF-8 locale, so that tmux shows characters of several bytes.
        env = dict(os.environ, LANG="C.UTF-8")
        return subprocess.run(["tmux", "-S", self.sock, "-f", "/dev/null"] + list(args),
                              check=True, capture_output=True, text=True, env=env).stdout

    def keys(self, *names):
        self.run("send-keys", *names)

    def text(self, s):
        self.run("send-keys", "-l", s)

    def screen(self):
        lines = self.run("capture-pane", "-p").split("\n")
        while lines and not lines[-1].strip():
            lines.pop()
        return [line.rstrip() for line in lines]

    def cursor(self):
        return tuple(int(n) for n in self.run("display", "-p", "#{cursor_x} #{cursor_y}").split())

    def expect(self, want, what, cursor=None):
        """The screen begins with the rows want (and the cursor stands at
        column, row cursor)."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            got = self.screen()
            at = self.cursor()
            if got[: len(want)] == want and cursor in (None, at):
                return []
            time.sleep(0.05)
        return [f"{what}: the screen shows {got!r} with the cursor at {at}, "
                f"want {want!r} with it at {cursor}"]

    def close(self):
        subprocess.run(["tmux", "-S", self.sock, "kill-server"], capture_output=True)


def check(shell):
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        term = Tmux(shell, 30, 10, where)
        try:
            line = "0% " + TEXT
            problems = term.expect(["0%"], "the prompt")
            term.text(TEXT)
            problems += term.expect(rows(line, 30), "a line wrapped at the last column")
            term.keys("Home")
            term.text("X")
            problems += term.expect(rows("0% X" + TEXT, 30), "typing on the first row")
            term.keys("BSpace", "End", "Left", "Left", "Left", "Left", "Left", "BSpace")
            edited = "0% " + TEXT[:-6] + TEXT[-5:]
            problems += term.expect(rows(edited, 30), "an edit on the second row")
            term.run("resize-window", "-x", "20")
            problems += term.expect(rows(edited, 20), "narrower")
            term.keys("End")
            term.text("Y")
            problems += term.expect(rows(edited + "Y", 20), "typing after the resize")
            term.run("resize-window", "-x", "50")
            problems += term.expect(rows(edited + "Y", 50), "wider")
            term.keys("Enter")
            ran = edited[3:].split(" ", 1)[1] + "Y"
            problems += term.expect([edited + "Y", ran, "1%"], "the line runs")
            term.keys("Up", "Home", "C-Right")
            term.text("Z")
            problems += term.expect(
                [edited + "Y", ran, "1% echo Z" + ran], "a recalled line edited")
            return problems
        finally:
            term.close()


def check_row_end(shell):
    """A line that ends at the last column leaves the cursor on the row
    below, where moves and redraws count from (seen below the top row)."""
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        term = Tmux(shell, 30, 10, where)
        try:
            problems = term.expect(["0%"], "the prompt")
            term.text("echo hi")
            term.keys("Enter")
            problems += term.expect(["0% echo hi", "hi", "1%"], "the first line")
            full = ("echo " + "0123456789" * 3)[: 30 - 3]
            term.text(full)
            term.keys("Home")
            term.text("X")
            problems += term.expect(["0% echo hi", "hi"] + rows("1% X" + full, 30),
                                    "typed at the start of a full row")
            # A wide character with one cell left in the row starts the next.
            term.keys("Escape")
            term.text("echo " + "a" * 21 + "\u65e5\u672c")
            wide = ["0% echo hi", "hi", "1% echo " + "a" * 21, "\u65e5\u672c"]
            problems += term.expect(wide, "a wide character at the row's end", (4, 3))
            term.keys("Left", "Left")
            problems += term.expect(wide, "before it", (0, 3))
            term.keys("BSpace")
            wide[2:] = ["1% echo " + "a" * 20 + "\u65e5", "\u672c"]
            problems += term.expect(wide, "room for it in the row", (28, 2))
            term.keys("Delete")
            wide[2:] = ["1% echo " + "a" * 20 + "\u672c"]
            problems += term.expect(wide, "a wide character deleted", (28, 2))
            return problems
        finally:
            term.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    opts = parser.parse_args()
    if not shutil.which("tmux"):
        print("lineedit_screen: skipped, tmux is not installed (apt-get install tmux)")
        return 0
    shell = os.path.abspath(opts.shell)
    problems = check(shell) + check_row_end(shell)
    for p in problems:
        print("FAIL " + p)
    print(f"lineedit_screen: {'failed' if problems else 'passed'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
