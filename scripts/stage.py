#!/usr/bin/env python3
"""Runs one stage of `make test` and prints one line for it.

    scripts/stage.py NAME [--fuzz] -- COMMAND...

The command's output goes to build-logs/NAME.log. The line says how the
stage ended and how long it took; for a test run it carries ctest's summary.
When the stage fails, the end of its log follows the line. With --fuzz the
output is libFuzzer's, and a progress line is printed every PROGRESS seconds.
"""

import os
import re
import subprocess
import sys
import time

LOGS = "build-logs"
PROGRESS = 10
TAIL = 80

FUZZ_STATUS = re.compile(r"#(\d+)\s+\w+\s+cov: (\d+) ft: (\d+) corp: (\d+)/")
CTEST_SUMMARY = re.compile(r"\d+% tests passed.*")


def progress(name, started, status):
    runs, cov, features, corpus = status
    elapsed = time.monotonic() - started
    print(f"  {name}: {elapsed:3.0f} s, {runs} inputs, coverage {cov}, "
          f"features {features}, corpus {corpus}", flush=True)


def main():
    args = sys.argv[1:]
    if "--" not in args:
        sys.exit(__doc__)
    split = args.index("--")
    name, options, command = args[0], args[1:split], args[split + 1:]
    fuzz = "--fuzz" in options
    os.makedirs(LOGS, exist_ok=True)
    logpath = os.path.join(LOGS, name.replace(" ", "-") + ".log")
    started = time.monotonic()
    last_report = started
    status = None
    summary = ""
    with open(logpath, "w") as log:
        proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, text=True, errors="replace")
        for line in proc.stdout:
            log.write(line)
            if fuzz:
                m = FUZZ_STATUS.search(line)
                if m:
                    status = m.groups()
                    if time.monotonic() - last_report >= PROGRESS:
                        last_report = time.monotonic()
                        progress(name, started, status)
            m = CTEST_SUMMARY.search(line)
            if m:
                summary = m.group(0)
        code = proc.wait()
    elapsed = time.monotonic() - started
    if fuzz and status:
        summary = f"{status[0]} inputs, coverage {status[1]}, corpus {status[3]}"
    if code == 0:
        print(f"{name}: ok, {elapsed:.0f} s" + (f" ({summary})" if summary else ""), flush=True)
        return 0
    print(f"{name}: FAILED after {elapsed:.0f} s (exit {code}); the end of {logpath}:")
    with open(logpath) as log:
        for line in log.readlines()[-TAIL:]:
            print("    " + line, end="")
    return 1


if __name__ == "__main__":
    sys.exit(main())
