#!/usr/bin/env python3
"""Shows the console's line editing on a real terminal: the shell runs in
tmux, and what tmux's screen holds after each key is compared with the rows
the prompt and the line must fill (wrapped lines, edits on an earlier row,
resizes both ways). Skips with a message when tmux is not installed.
"""

import sys
import tempfile

from tmux import Tmux, main, shown

TEXT = "echo abcdefghijklmnopqrstuvwxyz0123456789"


def rows(text, width):
    """The rows a prompt and line fill on a terminal width cells wide."""
    return [text[i : i + width] for i in range(0, len(text), width)]


def expect(term, want, what, cursor=None):
    """The screen begins with the rows want (and the cursor stands at
    column, row cursor): no problem, or the one found."""
    if term.until(lambda got, at: got[: len(want)] == want and cursor in (None, at)) is not None:
        return []
    return [f"{what}: the screen shows {shown(term.screen())!r} with the cursor at "
            f"{term.cursor()}, want {want!r} with it at {cursor}"]


def check(shell):
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        with Tmux(shell, 30, 10, where, "screen") as term:
            line = "0% " + TEXT
            problems = expect(term, ["0%"], "the prompt")
            term.text(TEXT)
            problems += expect(term, rows(line, 30), "a line wrapped at the last column")
            term.keys("Home")
            term.text("X")
            problems += expect(term, rows("0% X" + TEXT, 30), "typing on the first row")
            term.keys("BSpace", "End", "Left", "Left", "Left", "Left", "Left", "BSpace")
            edited = "0% " + TEXT[:-6] + TEXT[-5:]
            problems += expect(term, rows(edited, 30), "an edit on the second row")
            term.run("resize-window", "-x", "20")
            problems += expect(term, rows(edited, 20), "narrower")
            term.keys("End")
            term.text("Y")
            problems += expect(term, rows(edited + "Y", 20), "typing after the resize")
            term.run("resize-window", "-x", "50")
            problems += expect(term, rows(edited + "Y", 50), "wider")
            term.keys("Enter")
            ran = edited[3:].split(" ", 1)[1] + "Y"
            problems += expect(term, [edited + "Y", ran, "1%"], "the line runs")
            term.keys("Up", "Home", "C-Right")
            term.text("Z")
            problems += expect(term, [edited + "Y", ran, "1% echo Z" + ran],
                               "a recalled line edited")
            return problems


def check_row_end(shell):
    """A line that ends at the last column leaves the cursor on the row
    below, where moves and redraws count from (seen below the top row)."""
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        with Tmux(shell, 30, 10, where, "screen") as term:
            problems = expect(term, ["0%"], "the prompt")
            term.text("echo hi")
            term.keys("Enter")
            problems += expect(term, ["0% echo hi", "hi", "1%"], "the first line")
            full = ("echo " + "0123456789" * 3)[: 30 - 3]
            term.text(full)
            term.keys("Home")
            term.text("X")
            problems += expect(term, ["0% echo hi", "hi"] + rows("1% X" + full, 30),
                               "typed at the start of a full row")
            # A wide character with one cell left in the row starts the next.
            term.keys("Escape")
            term.text("echo " + "a" * 21 + "\u65e5\u672c")
            wide = ["0% echo hi", "hi", "1% echo " + "a" * 21, "\u65e5\u672c"]
            problems += expect(term, wide, "a wide character at the row's end", (4, 3))
            term.keys("Left", "Left")
            problems += expect(term, wide, "before it", (0, 3))
            term.keys("BSpace")
            wide[2:] = ["1% echo " + "a" * 20 + "\u65e5", "\u672c"]
            problems += expect(term, wide, "room for it in the row", (28, 2))
            term.keys("Delete")
            wide[2:] = ["1% echo " + "a" * 20 + "\u672c"]
            problems += expect(term, wide, "a wide character deleted", (28, 2))
            return problems


def check_after_cls(shell):
    """After cls a Tab's list shows under the line and the line comes back
    below it, each time; Ctrl-C then leaves the line for a fresh prompt on
    the row below."""
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        with Tmux(shell, 40, 10, where, "xterm") as term:
            problems = expect(term, ["0%"], "the prompt")
            for name in ("beta.c", "bingo.c"):
                open(f"{term.drive}/{name}", "w").close()
            term.text("cls")
            term.keys("Enter")
            problems += expect(term, ["1%"], "the screen cleared", (3, 0))
            term.text("echo b")
            term.keys("Tab")
            listed = ["1% echo B", "BETA.C   BINGO.C"]
            problems += expect(term, listed + ["1% echo B"], "the first list", (9, 2))
            term.keys("Tab")
            problems += expect(term, listed * 2 + ["1% echo B"], "the second list", (9, 4))
            term.keys("C-c")
            problems += expect(term, listed * 2 + ["1% echo B^C", "1%"], "Ctrl-C", (3, 5))
            return problems


def lines(shell):
    return check(shell) + check_row_end(shell) + check_after_cls(shell)


if __name__ == "__main__":
    sys.exit(main("lineedit_screen", lines))
