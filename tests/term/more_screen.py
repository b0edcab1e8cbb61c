#!/usr/bin/env python3
"""Shows more's pages on a real terminal emulator (tmux) and reads the screen
back: in 80 by 25 the text on rows 1 to 23, the status line on row 25 in
reverse video, yellow on blue, and rows that break where the copy to a file
breaks them; in other windows as many rows and columns as the window has,
the status line fitted to its row, a resize between pages followed, and
the copy to a file the same as in 80 by 25; and plain colours again after
more, however it ends. Skips when tmux cannot be found."""

import os
import re
import sys
import tempfile
import time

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


MANY = "".join(f"line {i}\n" for i in range(1, 101))
LONG = "a\tb\n" + "L" * 300 + "\n" + "M" * 78 + "\n" + "x" * 10 + "\ty\n"


def shownbytes(text, width):
    """What more writes for a text in a window width columns wide: a row
    breaks one column before the width, the rows after the first of a line
    hold one character fewer, a line end is CR LF (tabs at 8)."""
    out = ""
    for line in text.split("\n")[:-1]:
        column = 0
        for c in line + "\n":
            if c == "\t":
                stop = column + 8 - column % 8
                out += " " * (stop - column + 1)
                column = stop + 1
            else:
                out += "\r\n" if c == "\n" else c
                column += 1
            if column == width - 1:
                out += "\r\n"
                column = 1
    return out


def layout(text, width):
    """The screen rows of shownbytes."""
    return shownbytes(text, width).split("\r\n")[:-1]


def status(name, text, shown_lines, width):
    """The mid-file status line as it fits in width columns."""
    size = len(text)
    read = sum(len(line) + 1 for line in text.split("\n")[:shown_lines])
    line = f"{name} - {size:10d} bytes - {read * 100 // size}% displayed"
    hint = " - <ESC> = skip to next file"
    return line + hint if len(line + hint) <= width else line[:width]


def styles(tmux):
    """For each screen row, the set of (foreground, background, bold,
    reverse) its characters show in: tmux's escapes give each change once,
    so the state runs on from row to row."""
    state = [None, None, False, False]
    out = []
    for row in tmux.run("capture-pane", "-p", "-e").split("\n")[: tmux.height]:
        seen = set()
        for m in re.finditer(r"\x1b\[([0-9;]*)m|\x1b[^\x1b]|([^\x1b])", row):
            if m.group(2) is not None:
                if m.group(2) != " ":
                    seen.add(tuple(state))
                continue
            if m.group(1) is None:
                continue
            codes = [int(c) if c else 0 for c in m.group(1).split(";")]
            while codes:
                c = codes.pop(0)
                if c == 0:
                    state = [None, None, False, False]
                elif c in (1, 22):
                    state[2] = c == 1
                elif c in (7, 27):
                    state[3] = c == 7
                elif c in (38, 48):  # 5;n or 2;r;g;b
                    n = 2 if codes and codes[0] == 5 else 4
                    state[0 if c == 38 else 1], codes = tuple(codes[:n]), codes[n:]
                elif 30 <= c <= 37 or 90 <= c <= 97 or c == 39:
                    state[0] = None if c == 39 else c
                elif 40 <= c <= 47 or 100 <= c <= 107 or c == 49:
                    state[1] = None if c == 49 else c
        out.append(seen)
    return out


def plain(tmux, rows, problems, what):
    """The screen rows (0-based) show no colour, bold or reverse video."""
    style = styles(tmux)
    for row in rows:
        check(style[row] <= {(None, None, False, False)},
              f"{what}: row {row + 1} not in plain colours: {style[row]!r}", problems)


def ends_plain(shell):
    """After more ends, by Ctrl-C at a prompt, by Escape or at the end, what
    comes next is in the terminal's plain colours."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        with Tmux(shell, 80, 25, where, "xterm") as tmux:
            with open(os.path.join(tmux.drive, "many"), "w") as f:
                f.write(MANY)
            with open(os.path.join(tmux.drive, "tw"), "w") as f:
                f.write("".join(f"row {i}\n" for i in range(1, 24)))
            endings = [("more many", ["C-c"], "Ctrl-C at a prompt", "many -"),
                       ("more many", ["Escape"], "Escape", "many -"),
                       ("more tw", ["x"], "the end on a full page", "tw -"),
                       ("cat tw | more", ["x"], "the end of a pipe", "-more-"),
                       ("more many", ["x"] * 5, "the end", "many -")]
            for n, (command, keys, what, first) in enumerate(endings):
                tmux.keys(command, "Enter")
                wait_for(tmux, 25, first)
                for k in keys:
                    tmux.keys(k)
                    time.sleep(0.2)
                wait_for(tmux, 25, f"{2 * n + 1}%")
                tmux.keys("echo after", "Enter")
                rows = wait_for(tmux, 25, f"{2 * n + 2}%")
                check(rows[23] == "after", f"{what}: {shown(rows)!r}", problems)
                plain(tmux, [22, 23, 24], problems, what)
    return problems


def window(shell, width, height):
    """more in a window width by height: text rows and status row where the
    window has them, lines broken at its width, the copy as in 80 by 25."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        with Tmux(shell, width, height, where, "xterm") as tmux:
            c = tmux.drive
            for name, text in (("many", MANY), ("long", LONG)):
                with open(os.path.join(c, name), "w") as f:
                    f.write(text)
            size = f"{width}x{height}"
            tmux.keys("more many", "Enter")
            rows = wait_for(tmux, height, "many -")
            text = height - 2
            want = [f"line {i}" for i in range(1, text + 1)] + ["", status("many", MANY, text, width)]
            check(rows == want, f"{size} page 1: {rows!r}\n  want {want!r}", problems)
            tmux.keys("x")
            rows = wait_for(tmux, 1, f"line {text + 1}")
            check(rows[text - 1] == f"line {2 * text}" and
                  rows[height - 1] == status("many", MANY, 2 * text, width),
                  f"{size} page 2: {rows!r}", problems)
            tmux.keys("Escape")
            wait_any(tmux, "1%")
            tmux.keys("cls", "Enter")
            wait_any(tmux, "2%")
            tmux.keys("more long", "Enter")
            rows = wait_for(tmux, height, "long -")
            want = layout(LONG, width)
            check(rows[: len(want)] == want, f"{size} long lines: {rows[:len(want)]!r}\n"
                  f"  want {want!r}", problems)
            tmux.keys("x")
            wait_any(tmux, "3%")
            tmux.keys("more long > copy", "Enter")
            wait_any(tmux, "4%")
            with open(os.path.join(c, "copy"), "rb") as f:
                copy = f.read()
            want = (shownbytes(LONG, 80) + "\r\n").encode()
            check(copy == want, f"{size} copy {copy!r}\n  want {want!r}", problems)
    return problems


def resized(shell):
    """A window resized between pages: the next page fills the new size."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="term-") as where:
        with Tmux(shell, 80, 25, where, "xterm") as tmux:
            with open(os.path.join(tmux.drive, "many"), "w") as f:
                f.write(MANY)
            tmux.keys("more many", "Enter")
            wait_for(tmux, 25, "many -")
            tmux.run("resize-window", "-x", "100", "-y", "30")
            tmux.height = 30
            time.sleep(0.2)
            tmux.keys("x")
            rows = wait_for(tmux, 30, "many -")
            want = [f"line {i}" for i in range(24, 52)] + ["", status("many", MANY, 51, 100)]
            check(rows == want, f"after the resize: {rows!r}\n  want {want!r}", problems)
            tmux.run("resize-window", "-x", "40", "-y", "12")
            tmux.height = 12
            time.sleep(0.2)
            tmux.keys("x")
            rows = wait_for(tmux, 12, "many -")
            want = [f"line {i}" for i in range(52, 62)] + ["", status("many", MANY, 61, 40)]
            check(rows == want, f"after a second resize: {rows!r}\n  want {want!r}", problems)
            tmux.keys("C-c")
    return problems


def everything(shell):
    """Every check; one whose screen never came is a problem of its own."""
    checks = [pages, ends_plain, resized] + [
        lambda shell, w=w, h=h: window(shell, w, h) for w, h in ((80, 25), (120, 40), (50, 20))]
    problems = []
    for run in checks:
        try:
            problems += run(shell)
        except AssertionError as e:
            problems.append(str(e).split("\n")[0])
    return problems


if __name__ == "__main__":
    sys.exit(main("more_screen", everything))
