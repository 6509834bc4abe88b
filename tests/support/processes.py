"""The process tree as /proc shows it: who started whom, what each process
is, and what it costs."""

import collections
import ctypes
import os
import signal

PR_SET_CHILD_SUBREAPER = 36

# One process's line of /proc/PID/stat, the fields used here.
Stat = collections.namedtuple("Stat", "state ppid pgrp start_time")


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command name, from the state
    on; None once the process is gone."""
    try:
        with open("/proc/%d/stat" % pid, "rb") as f:
            data = f.read()
    except OSError:
        return None
    # The command name may hold spaces and parentheses: fields follow the
    # last ')'.
    return data[data.rindex(b")") + 2:].split()


def stat(pid):
    """The Stat of |pid|, or None once it is gone."""
    fields = _stat_fields(pid)
    if fields is None:
        return None
    return Stat(fields[0].decode(), int(fields[1]), int(fields[2]),
                int(fields[19]))


def is_live(entry):
    """A process that has not ended: a zombie has, it waits only to be
    reaped."""
    return entry is not None and entry.state not in ("Z", "X")


def start_times(pids):
    """The kernel's start time of each of |pids| that is live, by pid.
    Comparing start times later keeps a recycled pid from passing for the
    old process."""
    found = {}
    for pid in pids:
        entry = stat(pid)
        if is_live(entry):
            found[pid] = entry.start_time
    return found


def still_running(started):
    """The pids of |started| (from start_times()) whose very process has
    not ended, in order."""
    return sorted(pid for pid, start_time in started.items()
                  if start_times([pid]).get(pid) == start_time)


def table():
    """Every process's Stat, by pid."""
    found = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            entry_stat = stat(int(entry))
            if entry_stat:
                found[int(entry)] = entry_stat
    return found


def descendants(roots, processes=None):
    """|roots| (pids that exist) and every process below them, parents
    before their children."""
    processes = table() if processes is None else processes
    children = {}
    for pid, entry in processes.items():
        children.setdefault(entry.ppid, []).append(pid)
    found = []
    todo = [pid for pid in roots if pid in processes]
    while todo:
        pid = todo.pop(0)
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def command_line(pid):
    """The words of |pid|'s command line; empty once it is gone."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            data = f.read()
    except OSError:
        return []
    return [word.decode("utf-8", "replace") for word in data.split(b"\0")
            if word]


def role(pid):
    """The --type= (and utility sub-type) of an engine process, else its
    program's name; chromium rewrites its command line into one string, so
    it is split again."""
    words = " ".join(command_line(pid)).split()
    kind = sub = None
    for word in words:
        if word.startswith("--type="):
            kind = word[len("--type="):]
        elif word.startswith("--utility-sub-type="):
            sub = word[len("--utility-sub-type="):].split(".")[-1]
    if kind is None:
        return os.path.basename(words[0]) if words else "?"
    return kind + ("/" + sub if sub else "")


def _status_field(pid, path, name):
    try:
        with open("/proc/%d/%s" % (pid, path)) as f:
            for line in f:
                if line.startswith(name):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def pss_kib(pid):
    return _status_field(pid, "smaps_rollup", "Pss:")


def rss_kib(pid):
    return _status_field(pid, "status", "VmRSS:")


def cpu_ms(pids):
    """User and system CPU time of the processes and of their reaped
    children; far less disturbed by other load than wall time."""
    tick = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in pids:
        fields = _stat_fields(pid)
        if fields is not None:
            total += sum(int(v) for v in fields[11:15])  # utime..cstime
    return total * 1000.0 / tick


def become_subreaper():
    """Makes orphans of our descendants (double-forked helpers) our own
    children, so the whole tree stays findable; False where refused."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        return libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0
    except OSError:
        return False


def reap_ended_children(keep=()):
    """Collects every ended child of ours except those in |keep| (whose
    status a subprocess.Popen keeps)."""
    for pid, entry in table().items():
        if entry.ppid == os.getpid() and not is_live(entry) \
                and pid not in keep:
            try:
                os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                pass


def kill_all(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
