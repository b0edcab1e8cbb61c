#!/usr/bin/env python3
"""The 8.3 names as a real smbd shows them to its DOS clients. Over a tree
of long names (dots, blanks, case twins, non-ASCII), each name the shell
shows is the altname smbd's allinfo reports, or, for an entry alone with
its basis (shown as BASIS~1), smbd's altname opens the same entry in the
shell; a LANMAN1 listing (8.3 names only) equals the shell's own names plus
its keys; and all of it holds again after smbd restarts. Where the two
differ by design the case says so. Skips (exit 77) only when Samba is not
installed or cannot be run here."""

import argparse
import os
import re
import shutil
import sys
import tempfile

import samba
from dosnames import listed, opened
from samba import check, skip

LANMAN = """\
  server min protocol = LANMAN1
  lanman auth = yes
  ntlm auth = yes
"""
LANMAN_CLIENT = ("-m", "LANMAN1", "--option=client min protocol=LANMAN1",
                 "--option=client lanman auth=yes", "--option=client ntlmv2 auth=no")

# Long names, alone or several to a basis, and names that are their own.
NAMES = [
    "LongFileA.txt", "LongFileB.txt", "LongFileC.txt", "LongFile0.txt", "Documents",
    ".bashrc", ".profile", ".config.yaml", "This is a long name.kna", "alain.knapsack",
    "prn.txt", "con.c", "aux", "x.tar.gz", "archive.tar.bz2", "my notes.txt", "a b", "a+b",
    "a[1]", "hello world", "Program Files", "report.final.doc", "report final.doc",
    "name.with.many.dots.md", "trailing.", "two  blanks.txt", " leading blank.txt",
    "verylongname", "verylongname.c", "verylongname.cpp", "verylongname.html",
    "verylongname.h++", "verylongname.~$$", "abcdefghi", "abcdefgh.ijkl", "12345678901",
    "123456789.txt", "_underscore_name.txt", "-dash-first-name.txt", "$dollar_first.txt",
    "~tilde_first.txt", "!bang_first.txt", "@at_first_name", "café.txt",
    "Café au lait.txt", "naïve résumé.doc", "ÉCOLE longue.doc", "école", "straße.txt",
    "Ωmega.txt", "Москва.txt", "中文名字.txt", "日本語のファイル.doc", "한국어.txt",
    "emoji😀name.txt", "semi;colon.txt", "eq=sign.txt", "comma,name.txt", "CMakeLists.txt",
    "README.markdown", "index.html", "jquery.min.js", "package-lock.json", ".gitignore",
    "node_modules", "__pycache__", "setup.py.orig", "Thumbs.db.bak", "~$temp.docx",
    "photo_0001.jpeg", "photo_0002.jpeg", "IMG_20240101_123456.jpg", "a.b.c.d.e",
    "a" * 240 + ".txt",
    # their own names
    "readme", "README.TXT", "MiXeD.tXt", "x~1", "file.ab-", "amp&name.txt", "paren(1).txt",
]
# Where the shell differs from smbd by design: names that differ only in
# case share smbd's altname, so in the shell none of them has it and each
# shows a key of its own; the lower-case one owns an 8.3 name that smbd
# shows for each spelling. ".git" has nothing before its dot, which DOS
# cannot hold, so it takes an alias where smbd keeps the name.
DEVICES = ["prn.txt", "con.c", "aux"]
TWINS = ["Abc.txt", "abc.txt", "ABC.TXT", "Report Draft.doc", "REPORT DRAFT.DOC"]
ODD = [".git"]


def altnames(smbd, names):
    script = "".join(f'allinfo "{n}"\n' for n in names).encode()
    out = smbd.client(None, script=script)
    return re.findall(r"^altname: (.*)$", out, re.M)


def lanman_listing(smbd):
    out = smbd.client("ls", options=LANMAN_CLIENT)
    return sorted(m.group(1) for m in re.finditer(r"^  (\S+) +[A-Z]* +\d+ ", out, re.M)
                  if m.group(1) not in (".", ".."))


def compare(binary, root, share, smbd, when):
    every = NAMES + TWINS + ODD
    alt = altnames(smbd, every)
    if not check(len(alt) == len(every), f"{when}: allinfo answered for every name ({len(alt)})"):
        return
    names = listed(binary, root, share)
    ours = dict(zip(opened(binary, root, share, names), names))
    check(len(ours) == len(every), f"{when}: the shell shows each entry once: {sorted(ours)}")
    back = opened(binary, root, share, alt)
    keys, own = [], []
    for name, a, there in zip(every, alt, back):
        mine = ours.get(name)
        if name in TWINS or name in ODD:
            owner = name == "abc.txt"
            check(mine is not None and (mine == a.upper()) == owner,
                  f"{when}: {name!r}: the shell shows {mine!r}, by design "
                  f"{'' if owner else 'not '}smbd's {a!r}")
            continue
        if "~" not in a or a == name:
            check(mine == a.upper(), f"{when}: {name!r} is its own name {a!r}: shell {mine!r}")
            own.append(a.upper())
            continue
        keys.append(a)
        if mine and re.fullmatch(r".{1,6}~1(\..{1,3})?", mine) and mine != a:
            # alone with its basis: shown as BASIS~1, and smbd's name opens it
            check(there == name, f"{when}: {name!r}: smbd's {a!r} opens {there!r}")
        else:
            check(mine == a, f"{when}: {name!r}: the shell shows {mine!r}, smbd {a!r}")
    # smbd's LANMAN1 listing gives a device's name as it stands (DOS would
    # open the device), where the shell shows the key.
    bydesign = {a.upper() for name, a in zip(every, alt) if name in TWINS or name in ODD}
    bydesign |= {n.upper() for n in DEVICES}
    want = {k for name, k in zip(every, alt) if name not in DEVICES} & set(keys) | set(own)
    got = set(lanman_listing(smbd)) - bydesign
    check(got == want, f"{when}: LANMAN1 listing equals own names plus keys: only smbd "
          f"{sorted(got - want)}, only the shell {sorted(want - got)}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    binary = os.path.abspath(parser.parse_args().shell)
    samba.needsmbd()
    root = tempfile.mkdtemp(prefix="samba-names-")
    smbd = None
    try:
        share = os.path.join(root, "share")
        os.makedirs(share)
        for name in NAMES + TWINS + ODD:
            with open(os.path.join(share, name), "w") as f:
                f.write(name + "\n")
        for when in ("smbd", "smbd restarted"):
            smbd = samba.Smbd(root, share, extra=LANMAN) if when == "smbd" else samba.Smbd(
                os.path.join(root, "again"), share, extra=LANMAN)
            if not smbd.ready():
                check(False, "smbd did not start:\n" + smbd.logtext())
                break
            compare(binary, root, share, smbd, when)
            smbd.stop()
            smbd = None
    finally:
        if smbd:
            smbd.stop()
        shutil.rmtree(root, ignore_errors=True)
    print(f"samba names: {len(NAMES) + len(TWINS) + len(ODD)} names, "
          f"{len(samba.FAILURES)} failures")
    return 1 if samba.FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
