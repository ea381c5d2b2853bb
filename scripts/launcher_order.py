#!/usr/bin/env python3
"""Writes the launcher's function order: the code it runs up to the menu first.

The launcher stays resident for the whole session and keeps every page of its
text it touched while starting. The kernel maps the neighbours of each page it
faults in as well, so code run at start that is scattered over the binary
keeps nearly all of it resident; laid out together it keeps little more than
it runs.

Usage: scripts/launcher_order.py BUILD_DIR [OUT]   (needs valgrind, perf, tmux)
Runs BUILD_DIR/bin/tambril under callgrind (valgrind) in a tmux window with a
fresh home, twice (the first start sets the home up), dumps the counts once
the menu is drawn and again after F3, and writes the names the linker orders
by (default launcher/startup_order.txt): a later start's code first, then the
first start's, then the code that ends a session. It then relinks the
launcher and adds what a real start still faults in outside that block.
"""
import bisect
import os
import shutil
import re
import subprocess
import sys
import tempfile
import time


def nm(exe, demangle):
    args = ["nm", "-S"] + (["-C"] if demangle else []) + [exe]
    for line in subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines():
        parts = line.split(None, 3)
        if len(parts) == 4:
            yield int(parts[0], 16), parts[2], parts[3]


def called(dump):
    names = {}
    with open(dump) as f:
        for line in f:
            m = re.match(r"^c?fn=\((\d+)\) (.*)", line)
            if m:
                names.setdefault(m.group(1), re.sub(r"'\d+$", "", m.group(2).strip()))
    return list(names.values())


def wait_for(path, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path):
            return True
        time.sleep(0.2)
    return False


def run_session(command, work, session, dump_at_menu=None):
    """Runs one session in tmux up to its menu, then quits it with F3."""
    subprocess.run(["tmux", "new-session", "-d", "-s", session, "-x", "80", "-y", "25",
                    "cd %s && %s" % (work, command)], check=True)
    try:
        end = time.time() + 120
        while " Exit" not in subprocess.run(["tmux", "capture-pane", "-p", "-t", session],
                                            capture_output=True, text=True).stdout:
            if time.time() > end:
                sys.exit("the menu did not come up")
            time.sleep(0.5)
        if dump_at_menu:
            dump_at_menu()
        subprocess.run(["tmux", "send-keys", "-t", session, "F3"], check=True)
        end = time.time() + 60
        while subprocess.run(["tmux", "has-session", "-t", session],
                             capture_output=True).returncode == 0:
            if time.time() > end:
                sys.exit("the session did not end")
            time.sleep(0.2)
    finally:
        subprocess.run(["tmux", "kill-session", "-t", session], capture_output=True)


def trace(exe, work, env, run):
    """The functions one session runs up to its menu, and those it runs after."""
    dump = os.path.join(work, "callgrind.%d" % run)

    def dump_now():
        subprocess.run(["callgrind_control", "-d", exe], check=True, capture_output=True)
        if not wait_for(dump + ".1"):
            sys.exit("no dump from callgrind")

    run_session("env %s valgrind -q --tool=callgrind --callgrind-out-file=%s %s" % (env, dump, exe),
                work, "launcher-order-%d-%d" % (os.getpid(), run), dump_now)
    return called(dump + ".1"), called(dump) if os.path.exists(dump) else []


def faulted(exe, work, env, run):
    """The functions of the launcher's text that fault in a real session.

    Valgrind does not run everything the real start does (it has no clone3,
    so process spawning takes another path); the faults of a real run show
    what it missed."""
    data = os.path.join(work, "faults.%d" % run)
    run_session("env %s perf record -q -e page-faults -c 1 -o %s %s" % (env, data, exe), work,
                "launcher-faults-%d-%d" % (os.getpid(), run))
    lines = subprocess.run(["perf", "script", "-i", data, "-F", "comm,ip"], capture_output=True,
                           text=True).stdout.splitlines()
    symbols = sorted((address, name) for address, kind, name in nm(exe, False) if kind in "tTwW")
    addresses = [address for address, _ in symbols]
    names = []
    for line in lines:
        parts = line.split()
        if len(parts) != 2 or parts[0] != "tambril":
            continue
        k = bisect.bisect_right(addresses, int(parts[1], 16)) - 1
        if k >= 0:
            names.append(symbols[k][1])
    return names


def write_order(names, out):
    seen = set()
    with open(out + ".new", "w") as f:
        for name in names:
            if name not in seen:
                seen.add(name)
                f.write(name + "\n")
    os.replace(out + ".new", out)
    return len(seen)


def main():
    build = os.path.abspath(sys.argv[1])
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "launcher", "startup_order.txt")
    exe = os.path.join(build, "bin", "tambril")
    work = tempfile.mkdtemp(prefix="launcher-order-")
    home = os.path.join(work, "home")
    drive = os.path.join(work, "drive")
    os.makedirs(os.path.join(drive, "TAMBRIL"))
    os.mkdir(home)
    # A start with the defaults, and one with the settings the tests and
    # benchmarks give (a drive map, a home on it, a fixed clock).
    plain = "HOME=%s" % home
    settings = ("HOME=%s TERM=xterm-256color TAMBRIL_DRIVES=C=%s 'TAMBRIL=C:\\TAMBRIL' "
                "'COMSPEC=C:\\TAMBRIL\\COMMAND.COM' 'TAMBRIL_CLOCK=1996-12-31 12:00:00' "
                "TAMBRIL_BEEP=off" % (home, drive))
    # The first start sets the home up; every later one only checks it.
    runs = {}
    for k, env in enumerate([plain, plain, settings, settings]):
        runs[k] = trace(exe, work, env, k)
    starts = runs[1][0] + runs[3][0] + runs[0][0] + runs[2][0]
    ends = runs[1][1] + runs[3][1] + runs[0][1] + runs[2][1]

    by_demangled = {}
    for address, kind, name in nm(exe, True):
        if kind in "tTwW":
            by_demangled.setdefault(name, []).append(address)
    by_address = {}
    resolvers = []
    for address, kind, name in nm(exe, False):
        if kind in "tTwW":
            by_address.setdefault(address, []).append(name)
        elif kind == "i":
            resolvers.append(address)  # run before main, out of valgrind's sight
    ifuncs = [name for address in resolvers for name in by_address.get(address, [])]

    head = ["_start", "_init"] + ifuncs
    order = []
    for name in starts + ends:
        for address in by_demangled.get(name, []):
            order += by_address.get(address, [])
    count = write_order(head + order, out)
    # Then what a real start faults in beyond that, until nothing new comes.
    for run in range(1, 5):
        subprocess.run(["ninja", "-C", build, "bin/tambril"], check=True, capture_output=True)
        seen = faulted(exe, work, plain, run) + faulted(exe, work, settings, run + 10)
        missed = [name for name in seen if name not in head + order]
        if not missed:
            break
        head += missed
        count = write_order(head + order, out)
    shutil.rmtree(work)
    print("%d names in %s" % (count, out))


if __name__ == "__main__":
    main()
