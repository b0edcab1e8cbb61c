#!/usr/bin/env python3
"""Runs the shell on scripted cases and compares the exact bytes it writes.

Each case gets fresh temporary directories mounted as drives (DOSDRIVES), a
minimal environment and no controlling terminal. See README.md beside this
file for the case format.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import casefile  # noqa: E402
import sandbox  # noqa: E402
from sandbox import Sandbox  # noqa: E402

TIMEOUT = 30


def compare(label, want, got, problems):
    if want is None or casefile.same_output(want, got):
        return
    problems.append(f"{label} differs\n  want: {want!r}\n  got:  {got!r}")


def without_override(command):
    """The command run so that file permissions hold for it even when the
    runner is the superuser: without the capabilities that pass over them."""
    if os.geteuid() != 0:
        return command
    return ["setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"] + command


def command_line(shell, case):
    """The shell and its arguments, under the case's resource limits: prlimit
    sets them and then runs the shell itself."""
    argv = [shell] + case.args
    if not case.limits:
        return argv
    return ["prlimit"] + [f"--{name}={value}" for name, value in case.limits] + ["--"] + argv


def run_case(shell, case):
    with Sandbox(case, "e2e-") as box:
        command = command_line(shell, case)
        if case.strict_permissions:
            command = without_override(command)
        proc = sandbox.start(
            command,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            env=box.env,
            cwd=box.cwd,
            start_new_session=True,
        )
        try:
            stdout, stderr = proc.communicate(case.stdin, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.communicate()
            return [f"timed out after {TIMEOUT} s"]
        problems = []
        compare("stdout", box.expected(case.stdout), stdout, problems)
        compare("stderr", box.expected(case.stderr), stderr, problems)
        if proc.returncode != case.status:
            problems.append(f"exit code {proc.returncode}, want {case.status}")
        for path, want in case.expect_files:
            full = box.host(path)
            if not os.path.isfile(full):
                problems.append(f"file {path} missing")
                continue
            with open(full, "rb") as f:
                compare(f"file {path}", box.expected(want), f.read(), problems)
        for path in case.expect_nofiles:
            if os.path.lexists(box.host(path)):
                problems.append(f"file {path} exists")
        leftovers = sandbox.scratch_left(box.tmpdir)
        if leftovers:
            problems.append(f"scratch left behind in TMPDIR: {leftovers}")
        return problems


if __name__ == "__main__":
    sys.exit(sandbox.main("e2e", run_case, os.cpu_count() or 2))
