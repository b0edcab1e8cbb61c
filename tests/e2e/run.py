#!/usr/bin/env python3
"""Runs the shell on scripted cases and compares the exact bytes it writes.

Each case gets fresh temporary directories mounted as drives (DOSDRIVES), a
minimal environment and no controlling terminal. See README.md beside this
file for the case format.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import casefile  # noqa: E402

TIMEOUT = 30


def build_env(case, drives, tmpdir):
    env = {
        "DOSDRIVES": ";".join(f"{letter}:{path}" for letter, path in drives.items()),
        "TMPDIR": tmpdir,
    }
    for item in case.env:
        name, _, value = item.partition("=")
        env[name] = casefile.expand_places(value, drives, tmpdir)
    return env


def prepare(case, drives):
    for path in case.mkdirs:
        os.makedirs(casefile.host_path(path, drives), exist_ok=True)
    for path, data in case.files:
        full = casefile.host_path(path, drives)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    for path, mode in case.modes:
        os.chmod(casefile.host_path(path, drives), mode)


def compare(label, want, got, problems):
    if want is None or want == got:
        return
    problems.append(f"{label} differs\n  want: {want!r}\n  got:  {got!r}")


def run_case(shell, case):
    root = tempfile.mkdtemp(prefix="e2e-")
    try:
        drives = {"C": os.path.join(root, "c")}
        for letter in case.drives:
            drives[letter] = os.path.join(root, letter.lower())
        for path in drives.values():
            os.makedirs(path)
        tmpdir = os.path.join(root, "tmp")
        os.makedirs(tmpdir)
        prepare(case, drives)
        env = build_env(case, drives, tmpdir)
        cwd = os.path.join(drives["C"], case.cwd) if case.cwd else drives["C"]
        try:
            proc = subprocess.run(
                [shell] + case.args,
                input=case.stdin,
                capture_output=True,
                env=env,
                cwd=cwd,
                timeout=TIMEOUT,
                start_new_session=True,
            )
        except subprocess.TimeoutExpired:
            return [f"timed out after {TIMEOUT} s"]
        problems = []
        places = (drives, tmpdir)
        compare("stdout", casefile.expected(case.stdout, *places), proc.stdout, problems)
        compare("stderr", casefile.expected(case.stderr, *places), proc.stderr, problems)
        if proc.returncode != case.status:
            problems.append(f"exit code {proc.returncode}, want {case.status}")
        for path, want in case.expect_files:
            full = casefile.host_path(path, drives)
            if not os.path.isfile(full):
                problems.append(f"file {path} missing")
                continue
            with open(full, "rb") as f:
                compare(f"file {path}", casefile.expected(want, *places), f.read(), problems)
        for path in case.expect_nofiles:
            if os.path.lexists(casefile.host_path(path, drives)):
                problems.append(f"file {path} exists")
        leftovers = os.listdir(tmpdir)
        if leftovers:
            problems.append(f"scratch left behind in TMPDIR: {leftovers}")
        return problems
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    parser.add_argument("-k", default="", help="only cases whose name holds this")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    parser.add_argument("paths", nargs="+", help="case files or directories")
    opts = parser.parse_args()

    cases = [c for c in casefile.load_all(opts.paths) if opts.k in c.name]
    passed = failed = skipped = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
        futures = {}
        for case in cases:
            if case.skip:
                skipped += 1
                continue
            futures[pool.submit(run_case, opts.shell, case)] = case
        for future in concurrent.futures.as_completed(futures):
            case = futures[future]
            try:
                problems = future.result()
            except Exception as exc:  # a broken case file or runner fault
                problems = [f"runner error: {exc!r}"]
            if problems:
                failed += 1
                print(f"FAIL {case.where}: {case.name}")
                for p in problems:
                    print("    " + p.replace("\n", "\n    "))
            else:
                passed += 1
    print(f"e2e: {passed} passed, {failed} failed, {skipped} skipped")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
