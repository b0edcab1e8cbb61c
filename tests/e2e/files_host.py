#!/usr/bin/env python3
"""cp and mv as the host sees them: bytes, dates and permissions of copies,
hard links and names that differ only in case, and the faults a host can
raise (a full disk, a file-size limit, a read error, a read-only file
system, a rename across file systems). Nothing the user had may be lost."""

import argparse
import contextlib
import os
import random
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

FAILURES = []
SHELL = None


def check(cond, what):
    if not cond:
        FAILURES.append(what)
        print("FAIL " + what)


def run(script, drives, cwd=None, limit=None):
    """Runs the shell on script with the given drives; returns stdout,
    stderr (CR LF turned into LF) and the exit code."""
    root = drives["C"]
    tmpdir = os.path.join(os.path.dirname(root), "tmp")
    os.makedirs(tmpdir, exist_ok=True)
    env = {
        "DOSDRIVES": ";".join(f"{d}:{p}" for d, p in drives.items()),
        "TMPDIR": tmpdir,
    }

    def child():
        # The shell is to see a full disk at the limit, not die of SIGXFSZ;
        # an ignored signal stays ignored across exec.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        if limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    proc = subprocess.run(
        [SHELL],
        input=script.encode(),
        capture_output=True,
        env=env,
        cwd=cwd or root,
        timeout=60,
        preexec_fn=child,
        start_new_session=True,
    )
    fix = lambda b: b.decode("latin-1").replace("\r\n", "\n")
    return fix(proc.stdout), fix(proc.stderr), proc.returncode


@contextlib.contextmanager
def tree():
    root = tempfile.mkdtemp(prefix="files-host-")
    try:
        drives = {"C": os.path.join(root, "c"), "D": os.path.join(root, "d")}
        for p in drives.values():
            os.makedirs(p)
        yield drives
    finally:
        for mnt in sorted(mounts_below(root), reverse=True):
            subprocess.run(["umount", mnt], check=False)
        shutil.rmtree(root, ignore_errors=True)


def mounts_below(root):
    with open("/proc/self/mounts") as f:
        return [line.split()[1] for line in f if line.split()[1].startswith(root + "/")]


def mount_tmpfs(path, size, readonly=False):
    """A small tmpfs at path; False where the machine does not allow it."""
    opts = f"size={size}" + (",ro" if readonly else "")
    if os.geteuid() != 0:
        return False
    done = subprocess.run(["mount", "-t", "tmpfs", "-o", opts, "tmpfs", path],
                          capture_output=True)
    return done.returncode == 0


def write(path, data, mode=None):
    with open(path, "wb") as f:
        f.write(data)
    if mode is not None:
        os.chmod(path, mode)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def dostime(path):
    """The date and time DOS shows: whole seconds, halved."""
    return int(os.stat(path).st_mtime) // 2


def test_large_copy():
    with tree() as d:
        data = random.Random(7).randbytes(100_000)
        src = os.path.join(d["C"], "big")
        write(src, data, 0o444)
        os.utime(src, (1_000_000_000, 700_000_001))
        out, err, _ = run("cp big copy\necho $status\ncp big d:\necho $status\n", d)
        check(out == "0\n0\n", f"100,000-byte copy: status {out!r} {err!r}")
        for dst in (os.path.join(d["C"], "copy"), os.path.join(d["D"], "big")):
            check(read(dst) == data, f"100,000-byte copy: content of {dst}")
            check(dostime(dst) == dostime(src), f"100,000-byte copy: date and time of {dst}")
            check(os.stat(dst).st_mode & 0o200, f"copy of a read-only file is writable: {dst}")


def test_modes():
    with tree() as d:
        c = d["C"]
        for name, mode in [("a", 0o640), ("b", 0o600), ("r", 0o444), ("x", 0o755)]:
            write(os.path.join(c, name), b"text", mode)
        write(os.path.join(c, "kept"), b"old", 0o600)
        os.chmod(os.path.join(c, "a"), 0o640)
        run("cp a a2\ncp b b2\ncp r r2\ncp x x2\ncp a kept\n", d)
        for name, want in [("a2", 0o640), ("b2", 0o600), ("r2", 0o644), ("x2", 0o755),
                           ("kept", 0o600)]:
            got = stat.S_IMODE(os.stat(os.path.join(c, name)).st_mode)
            check(got == want, f"mode of {name}: {oct(got)}, want {oct(want)}")


def test_hard_link_and_case():
    with tree() as d:
        c = d["C"]
        write(os.path.join(c, "f"), b"keep me")
        os.link(os.path.join(c, "f"), os.path.join(c, "g"))
        out, err, _ = run("cp f g\necho $status\nmv f g\necho $status\nmv g f\necho $status\n", d)
        check(out == "-1\n-1\n-1\n", f"hard link: statuses {out!r}")
        check("f and g are the same file" in err, f"hard link: message {err!r}")
        check(read(os.path.join(c, "f")) == b"keep me" and read(os.path.join(c, "g")) == b"keep me",
              "hard link: both names keep the bytes")

        write(os.path.join(c, "a"), b"lower")
        write(os.path.join(c, "A"), b"upper")
        os.makedirs(os.path.join(c, "sub"))
        out, err, _ = run("mv a sub\necho $status\n", d)
        check(out == "0\n", f"a and A: mv a sub status {out!r} {err!r}")
        check(read(os.path.join(c, "sub", "a")) == b"lower", "a and A: a moved into sub")
        check(read(os.path.join(c, "A")) == b"upper", "a and A: A stays after mv a sub")

        write(os.path.join(c, "a"), b"lower")
        out, err, _ = run("mv a d:\necho $status\n", d)
        check(out == "0\n", f"a and A: mv a d: status {out!r} {err!r}")
        check(read(os.path.join(d["D"], "a")) == b"lower", "a and A: a copied to d:")
        check(not os.path.exists(os.path.join(c, "a")), "a and A: a deleted after the copy")
        check(read(os.path.join(c, "A")) == b"upper", "a and A: A stays after mv a d:")


def full_disk(d, big):
    """Makes D: too small for big: a 1 MiB tmpfs where the machine allows
    it, else a limit on the file size (returned for run())."""
    if mount_tmpfs(d["D"], "1m"):
        return None
    return len(big) // 2


def test_full_disk():
    with tree() as d:
        big = random.Random(8).randbytes(3 << 20)
        limit = full_disk(d, big)
        src = os.path.join(d["C"], "big")
        write(src, big)
        out, err, code = run("cp big d:\necho $status\nmv big d:\necho $status\necho alive\n",
                             d, limit=limit)
        check(code == 0, f"full disk: the shell ended with {code}")
        check(out == "-1\n-1\nalive\n", f"full disk: statuses {out!r}")
        check(err.count("error writing d:big\n") == 2 and "cp: Access denied" in err,
              f"full disk: messages {err!r}")
        check(read(src) == big, "full disk: the source of mv stays whole")

        # Onto an existing file: the copy fails beside it, the target stays.
        os.remove(os.path.join(d["D"], "big"))
        write(os.path.join(d["D"], "keep"), b"old target")
        out, err, code = run("mv big d:keep\necho $status\n", d, limit=limit)
        check(out == "-1\n" and "mv : error writing d:keep" in err,
              f"full disk onto a file: {out!r} {err!r}")
        check(read(src) == big, "full disk onto a file: the source stays whole")
        check(read(os.path.join(d["D"], "keep")) == b"old target",
              "full disk onto a file: the target stays whole")
        check(sorted(os.listdir(d["D"])) == ["keep"], f"full disk: left {os.listdir(d['D'])}")


def test_full_disk_in_the_kernel():
    """Source and copy on one small file system: the host's kernel copies
    until the disk is full, and the copy fails as it does through the
    buffer."""
    with tree() as d:
        if not mount_tmpfs(d["D"], "1m"):
            print("skip: full disk in the kernel: tmpfs cannot be mounted")
            return
        big = random.Random(11).randbytes(600 << 10)
        write(os.path.join(d["D"], "big"), big)
        out, err, code = run("cp d:big d:copy\necho $status\n", d)
        check(code == 0 and out == "-1\n", f"full disk in the kernel: {code} {out!r} {err!r}")
        check("cp : error writing d:copy\ncp: Access denied\n" in err,
              f"full disk in the kernel: messages {err!r}")
        check(read(os.path.join(d["D"], "big")) == big, "full disk in the kernel: source whole")


def test_file_size_limit():
    """The limit alone: SIGXFSZ ignored, the write comes back short."""
    with tree() as d:
        big = random.Random(9).randbytes(1 << 20)
        write(os.path.join(d["C"], "big"), big)
        out, err, code = run("mv big d:\necho $status\n", d, limit=len(big) // 2)
        check(code == 0 and out == "-1\n", f"file-size limit: {code} {out!r} {err!r}")
        check("error writing d:big" in err, f"file-size limit: message {err!r}")
        check(read(os.path.join(d["C"], "big")) == big, "file-size limit: source whole")


def test_read_error():
    with tree() as d:
        # Reading offset 0 of a process's memory fails with EIO: a source
        # that opens but cannot be read.
        os.symlink("/proc/self/mem", os.path.join(d["C"], "mem"))
        out, err, _ = run("cp mem copy\necho $status\nmv mem d:\necho $status\n", d)
        check(out == "-1\n-1\n", f"read error: statuses {out!r} {err!r}")
        check("cp : error reading mem" in err and "mv : error reading mem" in err,
              f"read error: messages {err!r}")
        check(os.path.islink(os.path.join(d["C"], "mem")), "read error: the source stays")

        write(os.path.join(d["D"], "target"), b"old target")
        out, err, _ = run("mv mem d:target\necho $status\n", d)
        check(out == "-1\n" and "mv : error reading mem" in err, f"read error onto a file: {out!r}")
        check(read(os.path.join(d["D"], "target")) == b"old target",
              "read error onto a file: the target stays whole")
        check(sorted(os.listdir(d["D"])) == ["target"], f"read error: left {os.listdir(d['D'])}")


def test_move_onto_a_file_across_drives():
    with tree() as d:
        write(os.path.join(d["C"], "a"), b"new", 0o640)
        write(os.path.join(d["D"], "b"), b"old old old", 0o666)
        os.link(os.path.join(d["D"], "b"), os.path.join(d["D"], "other name"))
        out, err, _ = run("mv a d:b\necho $status\n", d)
        check(out == "0\n", f"onto a file across drives: {out!r} {err!r}")
        check(read(os.path.join(d["D"], "b")) == b"new", "onto a file across drives: the bytes")
        check(not os.path.exists(os.path.join(d["C"], "a")), "onto a file across drives: a gone")
        check(read(os.path.join(d["D"], "other name")) == b"old old old",
              "onto a file across drives: the target is replaced, not rewritten")
        mode = stat.S_IMODE(os.stat(os.path.join(d["D"], "b")).st_mode)
        check(mode == 0o640, f"onto a file across drives: mode {oct(mode)}, the source's")
        check(sorted(os.listdir(d["D"])) == ["b", "other name"],
              f"onto a file across drives: left {os.listdir(d['D'])}")


def test_concurrent_moves():
    """Two shells moving files across drives into one directory at once:
    each takes its own side names, and every move arrives."""
    rounds, count = 5, 15
    with tree() as d:
        for r in range(rounds):
            for who in ("one", "two"):
                os.makedirs(os.path.join(d["C"], who), exist_ok=True)
                for i in range(count):
                    write(os.path.join(d["C"], who, f"{who[0]}{r}x{i}"), f"{who} {r} {i}".encode() * 500)
            env = {"DOSDRIVES": f"C:{d['C']};D:{d['D']}", "TMPDIR": os.path.dirname(d["C"])}
            procs = [subprocess.Popen([SHELL], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, env=env, cwd=d["C"],
                                      start_new_session=True) for _ in range(2)]
            for who, p in zip(("one", "two"), procs):
                p.stdin.write(f"mv {who}/* d:\necho $status\n".encode())
                p.stdin.close()
            for who, p in zip(("one", "two"), procs):
                out, err = p.stdout.read(), p.stderr.read()
                p.wait(timeout=60)
                check(out == b"0\r\n", f"concurrent moves: {who} round {r}: {out!r} {err!r}")
        left = sorted(os.listdir(os.path.join(d["C"], "one")) + os.listdir(os.path.join(d["C"], "two")))
        check(left == [], f"concurrent moves: sources left {left}")
        want = sorted(f"{w[0]}{r}x{i}" for w in ("one", "two") for r in range(rounds)
                      for i in range(count))
        check(sorted(os.listdir(d["D"])) == want, f"concurrent moves: in d: {sorted(os.listdir(d['D']))}")


def test_signal_during_a_move():
    """SIGTERM or SIGHUP while a move copies to another drive: the shell
    dies of it, the side file goes with it, the source and the target
    stay."""
    with tree() as d:
        if not mount_tmpfs(d["D"], "400m"):
            print("skip: signal during a move: tmpfs cannot be mounted")
            return
        big = os.path.join(d["C"], "big")
        with open(big, "wb") as f:
            f.write(random.Random(12).randbytes(1 << 20) * 256)
        write(os.path.join(d["D"], "big"), b"old target")
        env = {"DOSDRIVES": f"C:{d['C']};D:{d['D']}", "TMPDIR": os.path.dirname(d["C"])}
        for sig in (signal.SIGTERM, signal.SIGHUP):
            proc = subprocess.Popen([SHELL], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, env=env, cwd=d["C"],
                                    start_new_session=True)
            proc.stdin.write(b"mv big d:\n")
            proc.stdin.close()
            deadline = time.monotonic() + 30
            while proc.poll() is None and time.monotonic() < deadline:
                if any(n.startswith("~mv") for n in os.listdir(d["D"])):
                    proc.send_signal(sig)
                    break
                time.sleep(0.001)
            code = proc.wait(timeout=60)
            if code == 0:
                print(f"skip: signal during a move: the move of 256 MiB ended first ({sig.name})")
                return
            check(code == -sig, f"signal during a move: {sig.name}: the shell ended with {code}")
            check(sorted(os.listdir(d["D"])) == ["big"],
                  f"signal during a move: {sig.name}: left {sorted(os.listdir(d['D']))}")
            check(read(os.path.join(d["D"], "big")) == b"old target",
                  f"signal during a move: {sig.name}: the target stays")
            check(os.path.getsize(big) == 256 << 20, f"signal during a move: {sig.name}: the source stays")


def test_read_only_file_system():
    with tree() as d:
        ro = os.path.join(d["D"], "ro")
        os.makedirs(ro)
        write(os.path.join(d["C"], "a"), b"mine")
        if not mount_tmpfs(ro, "1m"):
            print("skip: read-only file system: tmpfs cannot be mounted")
            return
        write(os.path.join(ro, "f"), b"theirs")
        subprocess.run(["mount", "-o", "remount,ro", ro], check=True)
        out, err, _ = run("cp a d:ro\necho $status\nmv a d:ro\necho $status\n"
                          "mv d:ro/f c:\necho $status\n", d)
        check(out == "-1\n-1\n-1\n", f"read-only: statuses {out!r} {err!r}")
        check(read(os.path.join(d["C"], "a")) == b"mine", "read-only: mv into it keeps the source")
        check(read(os.path.join(ro, "f")) == b"theirs", "read-only: mv out of it keeps the source")
        check(read(os.path.join(d["C"], "f")) == b"theirs", "read-only: the copy is made")
        check("mv: Access denied" in err, f"read-only: undeletable source reported {err!r}")


def test_rename_across_file_systems():
    with tree() as d:
        mnt = os.path.join(d["C"], "mnt")
        os.makedirs(mnt)
        if not mount_tmpfs(mnt, "1m"):
            print("skip: rename across file systems: tmpfs cannot be mounted")
            return
        write(os.path.join(d["C"], "a"), b"A")
        write(os.path.join(d["C"], "b"), b"B")
        write(os.path.join(mnt, "b"), b"old")
        big = random.Random(10).randbytes(2 << 20)
        write(os.path.join(d["C"], "big"), big)
        write(os.path.join(mnt, "target"), b"old target")
        write(os.path.join(d["C"], "c"), b"C")
        out, err, _ = run("mv a mnt\necho $status\nmv b mnt/b\necho $status\n"
                          "mv big mnt/target\necho $status\nmv c mnt/new.txt\necho $status\n", d)
        check(out == "0\n0\n-1\n0\n", f"across file systems: statuses {out!r} {err!r}")
        check(os.path.exists(os.path.join(mnt, "new.txt")) and
              read(os.path.join(mnt, "new.txt")) == b"C" and not os.path.exists(os.path.join(d["C"], "c")),
              "across file systems: moved to a new name")
        check(read(os.path.join(mnt, "a")) == b"A" and not os.path.exists(os.path.join(d["C"], "a")),
              "across file systems: moved into a directory")
        check(read(os.path.join(mnt, "b")) == b"B" and not os.path.exists(os.path.join(d["C"], "b")),
              "across file systems: moved onto a file")
        check(read(os.path.join(d["C"], "big")) == big,
              "across file systems: a copy that fails keeps the source")


def main():
    global SHELL
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    SHELL = os.path.abspath(parser.parse_args().shell)
    tests = [test_large_copy, test_modes, test_hard_link_and_case, test_full_disk,
             test_full_disk_in_the_kernel, test_file_size_limit, test_read_error, test_read_only_file_system,
             test_rename_across_file_systems, test_move_onto_a_file_across_drives,
             test_concurrent_moves, test_signal_during_a_move]
    for t in tests:
        t()
    print(f"files_host: {len(tests)} groups, {len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
