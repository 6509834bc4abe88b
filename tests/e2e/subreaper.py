"""Runs a command as a child sub-reaper, so that processes it leaves behind
(double-forked daemons included) stay below this one and can be listed.

Usage: subreaper.py REPORT COMMAND...; writes the command lines of what was
left running to REPORT as JSON, ends them, and exits with the command's
code."""

import json
import os
import signal
import subprocess
import sys
import time

# Run as a script with a bare environment: the shared test modules are
# found beside this folder.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                os.pardir, "support"))
import processes  # noqa: E402


def descendants(pid):
    """(pid, command) of every live process below |pid|."""
    table = processes.table()
    found = []
    for child in processes.descendants([pid], table)[1:]:
        if processes.is_live(table[child]):
            words = processes.command_line(child)
            found.append((child, words[0] if words else "[%s]" % comm(child)))
    return found


def comm(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            return f.read().strip()
    except OSError:
        return "?"


def reap():
    """Collects the exit of every child that has ended."""
    try:
        while os.waitpid(-1, os.WNOHANG)[0]:
            pass
    except ChildProcessError:
        pass


def main():
    report, command = sys.argv[1], sys.argv[2:]
    if not processes.become_subreaper():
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
