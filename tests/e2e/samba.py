#!/usr/bin/env python3
"""The DOS attributes as another program reads and writes them: a real smbd
serves a drive of the shell on a loopback port. What chmod sets is what
smbclient's allinfo and ls report, and what smbclient's setmode sets is what
chmod shows. Skips (exit 77) only when Samba is not installed or cannot be
run here."""

import argparse
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
USER, PASSWORD = "root", "dos-attrs"
FAILURES = []

# Attributes set with chmod, from a file that has the archive bit: the
# option words that give them, and the letters smbclient's ls shows.
FORWARD = [
    (0x00, "-a", "N"),
    (0x01, "-a -w", "R"),
    (0x02, "-a +h", "H"),
    (0x04, "-a +s", "S"),
    (0x03, "-a -w +h", "HR"),
    (0x06, "-a +h +s", "HS"),
    (0x07, "-a -w +h +s", "HSR"),
    (0x20, "", "A"),
    (0x21, "-w", "AR"),
    (0x22, "+h", "AH"),
    (0x24, "+s", "AS"),
    (0x27, "-w +h +s", "AHSR"),
]

# Attributes set with setmode on a file chmod gave the archive bit alone,
# and what chmod shows afterwards.
BACKWARD = [
    ("+r", 0x21),
    ("+h", 0x22),
    ("+s", 0x24),
    ("-a", 0x00),
    ("+rh -a", 0x03),
    ("+rhs -a", 0x07),
    ("+rhs", 0x27),
]

CONF = """\
[global]
  server role = standalone server
  smb ports = {port}
  interfaces = 127.0.0.1
  bind interfaces only = yes
  disable netbios = yes
  pid directory = {state}/run
  lock directory = {state}/lock
  state directory = {state}/state
  cache directory = {state}/cache
  private dir = {state}/private
  ncalrpc dir = {state}/run/ncalrpc
  binddns dir = {state}/private/bind
  log file = {state}/log.%m
  passdb backend = tdbsam:{state}/private/passdb.tdb
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
  store dos attributes = yes
  kernel oplocks = no
[share]
  path = {share}
  read only = no
"""


def check(cond, what):
    if not cond:
        FAILURES.append(what)
        print("FAIL " + what)
    return cond


def skip(why):
    print("skip: samba: " + why)
    sys.exit(SKIP)


def freeport():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Smbd:
    """smbd in the foreground in its own process group, over share."""

    def __init__(self, root, share, extra=""):
        self.state = os.path.join(root, "samba")
        for sub in ("run", "lock", "state", "cache", "private"):
            os.makedirs(os.path.join(self.state, sub))
        self.port = freeport()
        self.conf = os.path.join(self.state, "smb.conf")
        with open(self.conf, "w") as f:
            conf = CONF.format(port=self.port, state=self.state, share=share)
            f.write(conf.replace("[share]", extra + "[share]"))
        subprocess.run(["smbpasswd", "-c", self.conf, "-s", "-a", USER],
                       input=f"{PASSWORD}\n{PASSWORD}\n".encode(), capture_output=True,
                       check=True)
        self.log = open(os.path.join(self.state, "smbd.out"), "wb")
        self.proc = subprocess.Popen(
            ["smbd", "--foreground", "--no-process-group", "--debug-stdout",
             "--debuglevel=1", "-s", self.conf],
            stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)

    def ready(self):
        """Waits until smbd takes connections; False when it ended first."""
        while self.proc.poll() is None:
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", self.port)) == 0:
                    return True
            time.sleep(0.05)
        return False

    def client(self, commands, options=(), script=None):
        """smbclient's output for commands given with -c, or for the lines of
        script on its standard input (where ';' is no separator)."""
        args = ["smbclient", "//127.0.0.1/share", "-p", str(self.port), "-s", self.conf,
                "-U", f"{USER}%{PASSWORD}", *options]
        done = subprocess.run(args if script else args + ["-c", commands],
                              input=script, capture_output=True, timeout=60)
        return done.stdout.decode("utf-8" if script else "latin-1", "replace")

    def stop(self):
        # smbd's own group, started above: the parent and the workers it forked.
        with_group = self.proc.poll() is None
        if with_group:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        self.log.close()

    def logtext(self):
        with open(os.path.join(self.state, "smbd.out"), "rb") as f:
            return f.read().decode("latin-1")[-2000:]


def shell(binary, root, share, script):
    """What the shell prints for script, with the share as D:."""
    tmpdir = os.path.join(root, "tmp")
    cdrive = os.path.join(root, "c")
    os.makedirs(tmpdir, exist_ok=True)
    os.makedirs(cdrive, exist_ok=True)
    env = {"DOSDRIVES": f"C:{cdrive};D:{share}", "TMPDIR": tmpdir}
    done = subprocess.run([binary], input=script.encode(), capture_output=True, env=env,
                          cwd=cdrive, timeout=60, start_new_session=True)
    return done.stdout.decode("latin-1") + done.stderr.decode("latin-1")


def allinfo(smbd, names):
    """The attributes allinfo reports for each name (hex as it prints it)."""
    out = smbd.client("; ".join(f"allinfo {n}" for n in names))
    found = re.findall(r"^attributes: *\S* \(([0-9a-f]+)\)", out, re.M)
    return [int(h, 16) for h in found], out


def lsletters(smbd):
    out = smbd.client("ls")
    return {m.group(1): m.group(2) for m in
            re.finditer(r"^  (\S+) +([A-Z]*) +\d+ ", out, re.M)}, out


def test_forward(binary, root, share, smbd):
    names = [f"f{attr:02x}" for attr, _, _ in FORWARD]
    for name in names:
        with open(os.path.join(share, name), "w") as f:
            f.write("data\n")
    script = "".join(f"chmod {opts} d:{name}\n" for (_, opts, _), name in zip(FORWARD, names))
    out = shell(binary, root, share, script)
    got, raw = allinfo(smbd, names)
    check(len(got) == len(names), f"allinfo answered for every file: {raw!r} {out!r}")
    letters, rawls = lsletters(smbd)
    for (attr, opts, shown), name, seen in zip(FORWARD, names, got):
        # SMB shows a file without attributes as NORMAL (80h).
        want = attr or 0x80
        check(seen == want, f"chmod {opts} gives {attr:#x}: allinfo reports {seen:#x}")
        check(letters.get(name) == shown,
              f"chmod {opts} gives {attr:#x}: ls shows {letters.get(name)!r}, want {shown!r}")


def test_backward(binary, root, share, smbd):
    names = [f"g{i}" for i in range(len(BACKWARD))]
    for name in names:
        with open(os.path.join(share, name), "w") as f:
            f.write("data\n")
    shell(binary, root, share, "".join(f"chmod +a d:{n}\n" for n in names))
    out = smbd.client("; ".join(f"setmode {n} {modes}" for n, (modes, _) in zip(names, BACKWARD)))
    shown = shell(binary, root, share, "".join(f"chmod d:{n}\n" for n in names))
    for name, (modes, attr) in zip(names, BACKWARD):
        want = f"current attribute for d:{name} = {attr:x}\r\n"
        check(want in shown, f"setmode {modes} gives {attr:#x}: chmod shows "
              f"{shown!r} (setmode said {out!r})")


def xattrs_work(path):
    probe = os.path.join(path, "probe")
    with open(probe, "w"):
        pass
    try:
        os.setxattr(probe, "user.probe", b"1")
        return True
    except OSError:
        return False
    finally:
        os.remove(probe)


def needsmbd():
    """Skips unless smbd and its clients are here and may serve a share;
    puts the sbin folders on PATH for them."""
    for tool in ("smbd", "smbclient", "smbpasswd"):
        if not shutil.which(tool, path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin"):
            skip(f"{tool} is not installed (scripts/deps.sh installs samba and smbclient)")
    os.environ["PATH"] = os.environ.get("PATH", "") + ":/usr/sbin:/sbin"
    if os.geteuid() != 0:
        skip("smbd serves a share only when run as root")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shell", required=True)
    binary = os.path.abspath(parser.parse_args().shell)
    needsmbd()
    root = tempfile.mkdtemp(prefix="samba-")
    smbd = None
    try:
        share = os.path.join(root, "share")
        os.makedirs(share)
        if not xattrs_work(share):
            skip(f"the file system of {root} keeps no extended attributes")
        smbd = Smbd(root, share)
        if not smbd.ready():
            check(False, "smbd did not start:\n" + smbd.logtext())
        else:
            test_forward(binary, root, share, smbd)
            test_backward(binary, root, share, smbd)
    finally:
        if smbd:
            smbd.stop()
        shutil.rmtree(root, ignore_errors=True)
    print(f"samba: {len(FORWARD) + len(BACKWARD)} cases, {len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
