#!/usr/bin/env python3
"""The floor order holds: a source of each floor compiles against its own
view of src/ with a header of its own floor and of every floor below, and
fails with a header of any floor above; no source includes by a relative
path."""
import argparse
import pathlib
import subprocess
import sys
import tempfile


def compiles(compiler, view, header, scratch):
    source = scratch / "probe.cpp"
    source.write_text(f'#include "{header}"\n')
    run = subprocess.run([compiler, "-std=c++20", "-fsyntax-only", f"-I{view}", str(source)],
                         capture_output=True, text=True)
    return run.returncode == 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--compiler", required=True)
    ap.add_argument("--views", required=True, help="the build's floors/ directory")
    ap.add_argument("--src", required=True)
    ap.add_argument("floors", nargs="+", help="from the ground up")
    args = ap.parse_args()
    src = pathlib.Path(args.src)
    # One header a floor stands for, the first in name order.
    headers = {f: min(p.relative_to(src).as_posix() for p in (src / f).rglob("*.h"))
               for f in args.floors}
    # A relative include would step past the views.
    wrong = [f"{path.relative_to(src)} includes by a relative path"
             for path in sorted(src.rglob("*")) if path.suffix in (".h", ".cpp")
             and '#include "..' in path.read_text(errors="replace")]
    with tempfile.TemporaryDirectory() as tmp:
        scratch = pathlib.Path(tmp)
        for i, floor in enumerate(args.floors):
            view = pathlib.Path(args.views) / floor
            for j, other in enumerate(args.floors):
                allowed = j <= i
                if compiles(args.compiler, view, headers[other], scratch) != allowed:
                    wrong.append(f"{floor} {'cannot' if allowed else 'can'} include "
                                 f"{headers[other]}")
    for line in wrong:
        print(line)
    print(f"floors: {len(args.floors)} floors, {'order holds' if not wrong else 'order broken'}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
