#!/usr/bin/env python3
"""Shows more's pages on a real terminal emulator (tmux, 80 by 25) and reads
the screen back: the text on rows 1 to 23, the status line on row 25 in
reverse video, yellow on blue, and rows that break where the copy to a file
breaks them. Skips when tmux cannot be found."""

import os
import sys
import tempfile

from tmux import Tmux, main, shown


def wait_any(tmux, text):
    """Waits until some screen row begins with text."""
    if tmux.until(lambda rows, _: any(r.startswith(text) for r in rows)) is None:
        raise AssertionError(f"no row showed {text!r}:\n" + "\n".join(shown(tmux.screen())))


def wait_for(tmux, row, text):
    """Waits until screen row (1-based) begins with text."""
    rows = tmux.until(lambda rows, _: len(rows) >= row and rows[row - 1].startswith(text))
    if rows is None:
        raise AssertionError(f"row {row} never showed {text!r}:\n" +
                             "\n".join(shown(tmux.screen())))
    return rows


def check(cond, what, problems):
    if not cond:
        problems.append(what)


def pages(shell):
    problems = []
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        with Tmux(shell, 80, 25, where, "xterm") as tmux:
            c = tmux.drive
            with open(os.path.join(c, "fifty"), "w") as f:
                f.write("".join(f"line {i}\n" for i in range(1, 51)))
            long = "a\tb\n" + "L" * 200 + "\n" + "M" * 78 + "\n" + "x" * 10 + "\ty\n"
            with open(os.path.join(c, "long"), "w") as f:
                f.write(long)
            tmux.keys("more fifty", "Enter")
            rows = wait_for(tmux, 25, "fifty -")
            check(rows[0] == "line 1" and rows[22] == "line 23" and rows[23] == "",
                  f"page 1 rows: {rows!r}", problems)
            check(rows[24].rstrip() == "fifty -        391 bytes - 44% displayed"
                  " - <ESC> = skip to next file", f"status row: {rows[24]!r}", problems)
            colour = tmux.screen(escapes=True)
            check("\x1b[7m" in colour[24] or ";7m" in colour[24],
                  f"status row not in reverse video: {colour[24]!r}", problems)
            check("33" in colour[0] and "44" in colour[0],
                  f"text not yellow on blue: {colour[0]!r}", problems)
            tmux.keys("x")
            rows = wait_for(tmux, 1, "line 24")
            check(rows[22] == "line 46", f"page 2 rows: {rows!r}", problems)
            tmux.keys("Escape")
            wait_any(tmux, "1%")

            # The screen rows of a page are the lines of the copy to a file.
            tmux.keys("cls", "Enter")
            wait_any(tmux, "2%")
            tmux.keys("more long > copy", "Enter")
            wait_any(tmux, "3%")
            tmux.keys("more long", "Enter")
            rows = wait_for(tmux, 25, "long -")
            with open(os.path.join(c, "copy"), "rb") as f:
                copy = f.read().decode().split("\r\n")[:-2]
            check([r.rstrip() for r in rows[: len(copy)]] == [r.rstrip() for r in copy],
                  f"screen {rows[:len(copy)]!r}\n  copy {copy!r}", problems)
            tmux.keys("x")
    return problems


if __name__ == "__main__":
    sys.exit(main("more_screen", pages))
