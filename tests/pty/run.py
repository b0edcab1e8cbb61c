#!/usr/bin/env python3
"""Drives the shell on a pseudo-terminal: prompt, history, paging, Ctrl-C,
line editing.

Each case runs the shell with a fresh pty as its controlling terminal, then
types and waits for output step by step. See tests/e2e/README.md for the
case format. SHELL_TEST_TERM, when set, is the TERM of the cases that name
none (TERM=dumb otherwise, where the terminal edits lines itself).
"""

import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import casefile  # noqa: E402
import sandbox  # noqa: E402
from sandbox import Sandbox  # noqa: E402

WAIT = 10.0
QUIET = 0.5


# Points the standard descriptors named on the command line at files, then
# runs the rest: setsid --ctty takes the terminal from descriptor 0, so the
# shell's own redirections come after it.
REDIRECT = """
import os, sys
modes = (os.O_RDONLY, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
for fd, (path, mode) in enumerate(zip(sys.argv[1:4], modes)):
    if path:
        f = os.open(path, mode, 0o644)
        os.dup2(f, fd)
        os.close(f)
os.execv(sys.argv[4], sys.argv[4:])
"""


class Terminal:
    def __init__(self, argv, env, cwd, streams=(None, None, None)):
        """streams: a file name for the shell's stdin, stdout and stderr each,
        or None for the terminal."""
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.modes = termios.tcgetattr(self.master)
        # setsid --ctty makes the pty the shell's controlling terminal
        # without a preexec hook, which is unsafe beside threads.
        if any(streams):
            argv = [sys.executable, "-c", REDIRECT] + [s or "" for s in streams] + argv
        self.proc = sandbox.start(
            ["setsid", "--ctty"] + argv,
            stdin=slave,
            stdout=slave,
            stderr=slave,
            env=env,
            cwd=cwd,
        )
        os.close(slave)
        self.buffer = b""
        self.seen = b""

    def pump(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:  # the shell closed the terminal
            return False
        self.buffer += data
        self.seen += data
        return bool(data)

    def send(self, data):
        os.write(self.master, data)

    def editing(self):
        """Waits until the shell reads a line with its own editor: the
        terminal then hands Ctrl-C over as a key, not as a signal."""
        deadline = time.monotonic() + WAIT
        while termios.tcgetattr(self.master)[3] & termios.ISIG:
            if time.monotonic() > deadline or self.proc.poll() is not None:
                return False
            self.pump(0.01)
        return True

    def expect(self, want):
        deadline = time.monotonic() + WAIT
        while want not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or (not self.pump(left) and self.proc.poll() is not None):
                return False
        self.buffer = self.buffer[self.buffer.index(want) + len(want) :]
        return True

    def refute(self, unwanted):
        deadline = time.monotonic() + QUIET
        while time.monotonic() < deadline:
            self.pump(max(0.0, deadline - time.monotonic()))
        return unwanted not in self.buffer

    def finish(self, send_eof):
        deadline = time.monotonic() + WAIT
        while self.proc.poll() is None and time.monotonic() < deadline:
            if send_eof:
                self.send(b"\x04")
            self.pump(0.2)
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
            return None
        while self.pump(0.05):
            pass
        return self.proc.returncode

    def modes_back(self):
        """Whether the terminal has the modes it had before the shell ran
        (the master reads the pair's settings)."""
        return termios.tcgetattr(self.master) == self.modes

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        os.close(self.master)


def run_steps(term, case):
    for kind, text in case.steps:
        if kind == ">":
            term.send(casefile.unescape(text) + b"\r")
        elif kind == ">raw":
            term.send(casefile.unescape(text))
        elif kind == ">keys":
            keys, arrow, line = text.partition(" => ")
            if not term.editing():
                return [f"the shell never read a line for {keys!r}"]
            if not arrow:
                term.send(casefile.unescape(keys))
                continue
            term.send(casefile.unescape(keys.rstrip()) + b"\r")
            # The command's echo (-v) on a line of its own, after the
            # editor's line end.
            if not term.expect(b"\r\n" + casefile.unescape(line) + b"\r\r\n"):
                return [f"{keys!r} never ran {line!r}; unread output: {term.buffer!r}"]
        elif kind == "<":
            if not term.expect(casefile.unescape(text)):
                return [f"never saw {text!r}; unread output: {term.buffer!r}"]
        elif kind == "<!":
            if not term.refute(casefile.unescape(text)):
                return [f"saw {text!r} in {term.buffer!r}"]
        elif kind == "sleep":
            time.sleep(float(text))
        elif kind == "signal":
            term.proc.send_signal(getattr(signal, "SIG" + text.strip()))
    return []


def redirections(case, box):
    """A case with a stdin section reads it from a file; one with a stdout
    or stderr section writes that stream to a file instead of the terminal."""
    names = [None, None, None]
    if case.stdin:
        names[0] = os.path.join(box.root, "stdin")
        with open(names[0], "wb") as f:
            f.write(case.stdin)
    for fd, section in ((1, case.stdout), (2, case.stderr)):
        if section:
            names[fd] = os.path.join(box.root, ("stdout", "stderr")[fd - 1])
    return names


def compare_streams(case, box, problems):
    for name, section in (("stdout", case.stdout), ("stderr", case.stderr)):
        if not section:
            continue
        with open(os.path.join(box.root, name), "rb") as f:
            got = f.read()
        want = box.expected(section)
        if want is not None and want != got:
            problems.append(f"{name} differs\n  want: {want!r}\n  got:  {got!r}")


def run_case(shell, case):
    if not case.steps:
        return ["no steps (after a multi-line section, steps need '--- steps')"]
    term = None
    with Sandbox(case, "pty-") as box:
        streams = redirections(case, box)
        try:
            box.env.setdefault("TERM", os.environ.get("SHELL_TEST_TERM", "dumb"))
            term = Terminal([shell] + case.args, box.env, box.cwd, streams)
            problems = run_steps(term, case)
            code = term.finish(send_eof=not problems)
            if code is None:
                problems.append("the shell did not end")
            elif not problems and code != case.status:
                problems.append(f"exit code {code}, want {case.status}")
            if code is not None and not term.modes_back():
                problems.append("the terminal modes were not restored")
            if code is not None and sandbox.scratch_left(box.tmpdir):
                problems.append(f"scratch left behind in TMPDIR: {sandbox.scratch_left(box.tmpdir)}")
            if code is not None:
                compare_streams(case, box, problems)
            if problems:
                problems.append(f"whole output: {term.seen!r}")
            return problems
        finally:
            if term:
                term.close()


if __name__ == "__main__":
    sys.exit(
        sandbox.main(
            "pty",
            run_case,
            min(8, os.cpu_count() or 2),
            setup=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL),
        )
    )
