"""Runs a command as a child sub-reaper, so that processes it leaves behind
(double-forked daemons included) stay below this one and can be listed.

Usage: subreaper.py REPORT COMMAND...; writes the command lines of what was
left running to REPORT as JSON, ends them, and exits with the command's
code."""

import ctypes
import json
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def parents():
    """Each live (not yet reaped is not live) process's parent pid and
    command."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                state, parent = f.read().rsplit(")", 1)[1].split()[:2]
            if state == "Z":
                continue
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().split(b"\0")[0].decode("utf-8", "replace")
            with open("/proc/%s/comm" % entry) as f:
                command = command or "[%s]" % f.read().strip()
        except (OSError, ValueError, IndexError):
            continue
        found[int(entry)] = (int(parent), command)
    return found


def descendants(pid):
    table = parents()
    tree, todo = [], [pid]
    while todo:
        parent = todo.pop()
        for child, (ppid, command) in table.items():
            if ppid == parent:
                tree.append((child, command))
                todo.append(child)
    return tree


def reap():
    """Collects the exit of every child that has ended."""
    try:
        while os.waitpid(-1, os.WNOHANG)[0]:
            pass
    except ChildProcessError:
        pass


def main():
    report, command = sys.argv[1], sys.argv[2:]
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1,
                                               0, 0, 0) != 0:
        sys.exit("cannot become a sub-reaper")
    code = subprocess.call(command)
    # Sub-processes may still be on their way out; a daemon stays.
    deadline = time.monotonic() + 10
    left = descendants(os.getpid())
    while left and time.monotonic() < deadline:
        reap()
        time.sleep(0.1)
        left = descendants(os.getpid())
    with open(report, "w") as f:
        json.dump([command for _, command in left], f)
    while left:
        for pid, _ in left:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        reap()
        time.sleep(0.05)
        left = descendants(os.getpid())
    sys.exit(code)


if __name__ == "__main__":
    main()
