"""Reads the case files shared by the end-to-end and the terminal runners."""

import os
import re
import shlex

ESCAPES = {"r": b"\r", "n": b"\n", "t": b"\t", "e": b"\x1b", "\\": b"\\", "0": b"\0"}


def unescape(text):
    """Turns the escapes \\r \\n \\t \\e \\0 \\\\ \\xHH into bytes."""
    out = bytearray()
    i = 0
    raw = text.encode("latin-1")
    while i < len(raw):
        c = raw[i : i + 1]
        if c == b"\\" and i + 1 < len(raw):
            nxt = chr(raw[i + 1])
            if nxt == "x" and i + 3 < len(raw) + 0 and re.fullmatch(
                rb"[0-9a-fA-F]{2}", raw[i + 2 : i + 4]
            ):
                out += bytes([int(raw[i + 2 : i + 4], 16)])
                i += 4
                continue
            if nxt in ESCAPES:
                out += ESCAPES[nxt]
                i += 2
                continue
        out += c
        i += 1
    return bytes(out)


def expected_bytes(lines):
    """An expected-output section: each line end is CR LF, escapes apply, and
    a backslash at the very end of a line means no line end there."""
    out = bytearray()
    for line in lines:
        if line.endswith("\\") and not line.endswith("\\\\"):
            out += unescape(line[:-1])
        else:
            out += unescape(line) + b"\r\n"
    return bytes(out)


class Section:
    def __init__(self, lines, raw=False):
        self.lines = lines
        self.raw = raw


def expand_places(text, drives, tmpdir):
    for letter, path in drives.items():
        text = text.replace("{" + letter + "}", path)
    return text.replace("{TMP}", tmpdir)


def expected(section, drives, tmpdir):
    if section is None:
        return b""
    if section == "any":
        return None
    if section.raw:
        data = "".join(line + "\n" for line in section.lines).encode("latin-1")
    else:
        data = expected_bytes(section.lines)
    for letter, path in drives.items():
        data = data.replace(b"{" + letter.encode() + b"}", path.encode())
        if b"{TOTAL:" + letter.encode() + b"}" in data:
            vfs = os.statvfs(path)
            total = str((vfs.f_frsize or vfs.f_bsize) * vfs.f_blocks).encode()
            data = data.replace(b"{TOTAL:" + letter.encode() + b"}", total)
    return data.replace(b"{TMP}", tmpdir.encode())


def same_output(want, got):
    """Exact bytes, except that {N} in want stands for a run of digits."""
    if b"{N}" not in want:
        return want == got
    pattern = b"[0-9]+".join(re.escape(part) for part in want.split(b"{N}"))
    return re.fullmatch(pattern, got, re.S) is not None


def host_path(path, drives):
    path = path.replace("{UID}", str(os.geteuid()))
    letter = "C"
    if len(path) > 1 and path[1] == ":":
        letter, path = path[0].upper(), path[2:]
    return os.path.join(drives[letter], path.lstrip("/"))


class Case:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.args = []
        self.env = []
        self.drives = []
        self.cwd = ""
        self.stdin = b""
        self.files = []
        self.modes = []
        self.mkdirs = []
        self.mtimes = []
        self.sizes = []
        self.symlinks = []
        self.dosattrs = []
        self.strict_permissions = False
        self.stdout = None
        self.stderr = None
        self.status = 0
        self.expect_files = []
        self.expect_nofiles = []
        self.skip = ""
        self.limits = []  # (resource, value) for prlimit
        self.steps = []  # terminal cases


def literal(lines, escaped, noeol):
    text = "".join(line + "\n" for line in lines)
    if noeol and text.endswith("\n"):
        text = text[:-1]
    return unescape(text) if escaped else text.encode("latin-1")


def repeat(data, times):
    """The text times over; {I} in it stands for the time's number, from 1."""
    if b"{I}" not in data:
        return data * times
    return b"".join(data.replace(b"{I}", str(i).encode()) for i in range(1, times + 1))


def finish(case, header, lines):
    if header is None:
        return
    while lines and lines[-1] == "":
        lines = lines[:-1]  # blank lines between cases belong to no section
    kind, _, rest = header.partition(":")
    kind, rest = kind.strip(), rest.strip()
    words = kind.split()
    head = words[0] if words else ""
    flags = set(words[1:]) | set(rest.split() if head in ("file",) else [])
    if head == "stdin":
        case.stdin = literal(lines, "escaped" in words, "noeol" in words)
    elif head in ("stdout", "stderr"):
        section = "any" if "any" in words else Section(lines)
        setattr(case, head, section)
    elif head == "file":
        words = rest.split()
        name = words[0]
        data = literal(lines, "escaped" in flags, "noeol" in flags)
        if "repeat" in words:
            data = repeat(data, int(words[words.index("repeat") + 1]))
        case.files.append((name, data))
    elif head == "expect-file":
        case.expect_files.append((rest, Section(lines)))
    elif head == "expect-file-raw":
        case.expect_files.append((rest, Section(lines, raw=True)))
    if head == "steps":
        for line in lines:
            m = STEP.match(line)
            if not m:
                raise ValueError(f"{case.where}: not a step: {line!r}")
            case.steps.append((m.group(1), m.group(2)))
    if head == "args":
        case.args += shlex.split(rest)
    elif head == "arg":
        case.args.append(rest)
    elif head == "env":
        case.env.append(rest)
    elif head == "drive":
        case.drives.append(rest.upper())
    elif head == "cwd":
        case.cwd = rest
    elif head == "mode":
        name, mode = rest.rsplit(None, 1)
        case.modes.append((name, int(mode, 8)))
    elif head == "mkdir":
        words = rest.rsplit(None, 2)
        if len(words) == 3 and words[1] == "repeat":
            # The last part nested that many times: a/b repeat 3 is a/b/b/b.
            base, last = os.path.split(words[0])
            rest = os.path.join(base, *[last] * int(words[2]))
        case.mkdirs.append(rest)
    elif head == "mtime":
        name, stamp = rest.split(None, 1)
        case.mtimes.append((name, stamp))
    elif head == "size":
        name, size = rest.rsplit(None, 1)
        case.sizes.append((name, int(size)))
    elif head == "symlink":
        name, target = rest.split(None, 1)
        case.symlinks.append((name, target))
    elif head == "dosattr":
        name, attrs = rest.rsplit(None, 1)
        case.dosattrs.append((name, int(attrs, 16)))
    elif head == "strict-permissions":
        case.strict_permissions = True
    elif head == "status":
        case.status = int(rest)
    elif head == "expect-nofile":
        case.expect_nofiles.append(rest)
    elif head == "limit":
        name, _, value = rest.partition("=")
        case.limits.append((name.strip(), value.strip()))
    elif head == "skip":
        case.skip = rest or "skipped"


ONE_LINE = {"args", "arg", "env", "drive", "cwd", "mode", "mkdir", "mtime", "size",
            "symlink", "dosattr", "strict-permissions", "status", "expect-nofile",
            "skip", "limit"}

STEP = re.compile(r"^(>raw|>keys|>|<!|<|sleep|signal) ?(.*)$")


def load(path):
    cases = []
    case = None
    header = None
    lines = []
    with open(path, encoding="latin-1") as f:
        content = f.read().split("\n")
    if content and content[-1] == "":
        content.pop()
    for number, line in enumerate(content, 1):
        where = f"{os.path.basename(path)}:{number}"
        if line.startswith("=== "):
            if case:
                finish(case, header, lines)
            case = Case(line[4:].strip(), where)
            cases.append(case)
            header, lines = None, []
        elif case is None:
            continue  # commentary before the first case
        elif line.startswith("--- "):
            finish(case, header, lines)
            header, lines = line[4:], []
            if header.split(":")[0].split()[0] in ONE_LINE:
                finish(case, header, [])
                header = None
        elif header is None:
            m = STEP.match(line)
            if m:
                case.steps.append((m.group(1), m.group(2)))
            elif line.strip():
                raise ValueError(f"{where}: line outside a section")
        else:
            lines.append(line)
    if case:
        finish(case, header, lines)
    return cases


def load_all(paths):
    files = []
    for p in paths:
        if os.path.isdir(p):
            files += sorted(
                os.path.join(p, n) for n in os.listdir(p) if n.endswith(".t")
            )
        else:
            files.append(p)
    cases = []
    for f in files:
        cases += load(f)
    return cases
