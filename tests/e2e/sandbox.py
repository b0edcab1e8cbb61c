"""What both case runners share: the temporary drives a case runs on, and
running the cases of some files in parallel with a summary line."""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import tempfile
import threading
import time

import casefile

# A program file open for writing cannot be run (ETXTBSY), and a process
# another thread starts meanwhile holds the descriptor until it runs its
# own program: fixtures are written, and processes started, one at a time.
_STARTING = threading.Lock()


def start(argv, **kwargs):
    """subprocess.Popen, never while a fixture is open for writing."""
    with _STARTING:
        return subprocess.Popen(argv, **kwargs)


def scratch_left(tmpdir):
    """What the shells left in tmpdir: anything but the user's own directory
    of scratch directories (shell-UID), and whatever that still holds."""
    users = f"shell-{os.geteuid()}"
    left = [n for n in os.listdir(tmpdir) if n != users]
    if os.path.isdir(os.path.join(tmpdir, users)):
        left += [f"{users}/{n}" for n in os.listdir(os.path.join(tmpdir, users))]
    return sorted(left)


def makedirs_deep(path):
    """os.makedirs one part at a time from the directory above, so that a
    tree may go past the host's path-length limit."""
    fd = os.open("/", os.O_RDONLY | os.O_DIRECTORY)
    try:
        for part in path.strip("/").split("/"):
            try:
                os.mkdir(part, dir_fd=fd)
            except FileExistsError:
                pass
            next_fd = os.open(part, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
            os.close(fd)
            fd = next_fd
    finally:
        os.close(fd)


class Sandbox:
    """Fresh temporary directories for one case: drive C (and any other the
    case asks for), a private TMPDIR, the case's files, its environment."""

    def __init__(self, case, prefix):
        self.case = case
        self.root = tempfile.mkdtemp(prefix=prefix)
        self.drives = {"C": os.path.join(self.root, "c")}
        for letter in case.drives:
            self.drives[letter] = os.path.join(self.root, letter.lower())
        for path in self.drives.values():
            os.makedirs(path)
        self.tmpdir = os.path.join(self.root, "tmp")
        os.makedirs(self.tmpdir)
        self._prepare(case)
        self.env = self._environment(case)
        c = self.drives["C"]
        self.cwd = os.path.join(c, case.cwd) if case.cwd else c

    def _prepare(self, case):
        for path in case.mkdirs:
            makedirs_deep(self.host(path))
        for path, data in case.files:
            full = self.host(path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with _STARTING, open(full, "wb") as f:
                f.write(data)
        for path, size in case.sizes:
            full = self.host(path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "ab") as f:
                f.truncate(size)  # sparse: a big size costs no disk
        for path, target in case.symlinks:
            os.symlink(target, self.host(path))
        for path, attrs in case.dosattrs:
            # The legacy text form, which every reader of the attribute takes.
            os.setxattr(self.host(path), "user.DOSATTRIB", b"0x%x\0" % attrs)
        for path, mode in case.modes:
            os.chmod(self.host(path), mode)
        # Last, since creating a file changes its directory's time.
        this_year = str(time.localtime().tm_year)
        for path, stamp in case.mtimes:
            when = time.strptime(stamp.replace("{YEAR}", this_year), "%Y-%m-%d %H:%M:%S")
            seconds = time.mktime(when)
            os.utime(self.host(path), (seconds, seconds))

    def _environment(self, case):
        env = {
            "DOSDRIVES": ";".join(f"{d}:{p}" for d, p in self.drives.items()),
            "TMPDIR": self.tmpdir,
        }
        for item in case.env:
            name, _, value = item.partition("=")
            env[name] = casefile.expand_places(value, self.drives, self.tmpdir)
        return env

    def host(self, path):
        return casefile.host_path(path, self.drives)

    def expected(self, section):
        return casefile.expected(section, self.drives, self.tmpdir)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for path, _ in self.case.modes:
            if os.path.isdir(self.host(path)):
                os.chmod(self.host(path), 0o700)  # so that it can be emptied
        shutil.rmtree(self.root, ignore_errors=True)


def main(label, run_case, jobs, setup=None):
    """Parses the runner's arguments, runs every selected case with
    run_case(shell, case) -> list of problems, prints the summary."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    parser.add_argument("-k", default="", help="only cases whose name holds this")
    parser.add_argument("-j", type=int, default=jobs)
    parser.add_argument("paths", nargs="+", help="case files or directories")
    opts = parser.parse_args()
    if setup:
        setup()

    cases = [c for c in casefile.load_all(opts.paths) if opts.k in c.name]
    passed = failed = skipped = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
        futures = {}
        for case in cases:
            if case.skip:
                skipped += 1
                continue
            futures[pool.submit(run_case, os.path.abspath(opts.shell), case)] = case
        for future in concurrent.futures.as_completed(futures):
            case = futures[future]
            try:
                problems = future.result()
            except Exception as exc:  # a broken case file or a runner fault
                problems = [f"runner error: {exc!r}"]
            if problems:
                failed += 1
                print(f"FAIL {case.where}: {case.name}")
                for p in problems:
                    print("    " + p.replace("\n", "\n    "))
            else:
                passed += 1
    print(f"{label}: {passed} passed, {failed} failed, {skipped} skipped")
    return 1 if failed or not passed else 0
