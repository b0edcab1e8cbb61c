#!/usr/bin/env python3
"""DOS programs run through a real DOSBox: the test programs are assembled
from tests/dos/ with nasm, put on drive C of every case of tests/dos/*.t
(TPROG.COM, TPROG.EXE, TEST.BAT, and HOSTX.COM, a host ELF program under a
DOS name), and the cases run as the end-to-end runner runs them. Each case
gets DOSBOX naming the DOSBox found here unless it sets DOSBOX itself.
Then Ctrl-C, and a signal that ends the shell, while a DOS program runs
must end DOSBox and leave no scratch files. Skips (exit 77) only when dosbox or nasm is not installed."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import run  # noqa: E402
import sandbox  # noqa: E402
from sandbox import Sandbox  # noqa: E402

SKIP = 77
# DOSBox runs flat out (cycles=max) for each case: a few at a time, so
# that the tests beside this one keep their share of the machine.
JOBS = 2
SOURCES = os.path.join(HERE, "..", "dos")


def assemble(out):
    """The test programs, built from their sources: name -> bytes."""
    built = {}
    source = os.path.join(SOURCES, "tprog.asm")
    for name, flags in (("TPROG.COM", []), ("TPROG.EXE", ["-DEXE"])):
        target = os.path.join(out, name)
        subprocess.run(["nasm", "-f", "bin", *flags, "-o", target, source], check=True)
        with open(target, "rb") as f:
            built[name] = f.read()
    with open(os.path.join(SOURCES, "test.bat"), "rb") as f:
        built["TEST.BAT"] = f.read().replace(b"\n", b"\r\n")  # a DOS text file
    with open(shutil.which("echo"), "rb") as f:
        built["HOSTX.COM"] = f.read()
    return built


def with_programs(case, built, dosbox):
    case.files = list(built.items()) + case.files
    case.modes = [("HOSTX.COM", 0o755)] + case.modes
    if not any(e.startswith("DOSBOX=") for e in case.env):
        case.env = [f"DOSBOX={dosbox}"] + case.env
    return case


def interrupted(shell, built, dosbox, sig):
    """sig to the shell alone while DOSBox runs a program that never ends.
    SIGINT (Ctrl-C) ends DOSBox and the shell goes on with status 256 (a
    program Ctrl-C ended); SIGTERM ends the shell and DOSBox with it.
    Either way no DOSBox is left running and no scratch file is left."""
    case = with_programs(run.casefile.Case(sig.name, "dosbox.py"), built, dosbox)
    case.env.append("SPIN=1")
    problems = []
    with Sandbox(case, "dosbox-") as box:
        # As a foreground job gets it: a shell started with SIGINT ignored
        # (a background job) keeps ignoring it.
        proc = sandbox.start([shell], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=box.env, cwd=box.cwd,
                             start_new_session=True,
                             preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        proc.stdin.write(b"tprog\necho after $status\n")
        proc.stdin.flush()
        deadline = time.time() + 10
        while not children(proc.pid) and time.time() < deadline:
            time.sleep(0.05)
        engines = children(proc.pid)
        time.sleep(0.5)  # DOSBox is well into the program
        if not engines:
            problems.append("DOSBox did not start")
        os.kill(proc.pid, sig)
        try:
            out, err = proc.communicate(b"", timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.communicate()
            for pid in engines:
                end(pid)
            return problems + ["the shell did not react"]
        want = (b"after 256\r\n", 0) if sig == signal.SIGINT else (b"", -sig)
        if (out, proc.returncode) != want:
            problems.append(f"stdout and exit {(out, proc.returncode)!r}, want {want!r}")
        if err:
            problems.append(f"stderr {err!r}")
        time.sleep(0.2)
        for pid in engines:
            if os.path.exists(f"/proc/{pid}") and not zombie(pid):
                problems.append(f"DOSBox (pid {pid}) still runs")
                end(pid)
        leftovers = sandbox.scratch_left(box.tmpdir)
        if leftovers:
            problems.append(f"scratch left behind: {leftovers}")
    return problems


def end(pid):
    """Ends a DOSBox the test started, if it still runs."""
    try:
        os.kill(int(pid), signal.SIGKILL)
    except ProcessLookupError:
        pass


def zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] in "ZX"
    except OSError:
        return True


def children(pid):
    out = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout
    return out.split()


def main():
    missing = [tool for tool in ("dosbox", "nasm") if not shutil.which(tool)]
    if missing:
        print(f"SKIP: {' and '.join(missing)} not installed (apt-get install {' '.join(missing)})")
        return SKIP
    dosbox = shutil.which("dosbox")
    with tempfile.TemporaryDirectory(prefix="dosbox-build-") as out:
        built = assemble(out)
    shell = None
    for i, arg in enumerate(sys.argv):
        if arg == "--shell":
            shell = os.path.abspath(sys.argv[i + 1])
    problems = []
    for sig in (signal.SIGINT, signal.SIGTERM):
        for p in interrupted(shell, built, dosbox, sig):
            problems.append(p)
            print(f"FAIL {sig.name}: {p}")
    status = sandbox.main(
        "dosbox", lambda sh, case: run.run_case(sh, with_programs(case, built, dosbox)),
        JOBS)
    return 1 if problems else status


if __name__ == "__main__":
    sys.exit(main())
