"""A browser's process tree as the bench counts it: its own descendants and
the orphans the bench adopted as a sub-reaper (chromium's crash handlers
double-fork), with what each process costs."""

import array
import os
import time

import processes


def tree_pids(root_pid, exclude):
    """Live processes started by the browser: descendants of its root and
    of any orphan we adopted, zombies left out."""
    table = processes.table()
    adopted = [pid for pid, entry in table.items()
               if entry.ppid == os.getpid() and pid != root_pid
               and pid not in exclude]
    return [pid for pid in processes.descendants([root_pid] + adopted, table)
            if processes.is_live(table[pid])]


def snapshot(root_pid, exclude):
    """A row per process of the tree: pid, parent, role, PSS and RSS."""
    rows = []
    for pid in tree_pids(root_pid, exclude):
        entry = processes.stat(pid)
        rows.append({"pid": pid, "ppid": entry.ppid if entry else 0,
                     "role": processes.role(pid),
                     "pss_kib": processes.pss_kib(pid),
                     "rss_kib": processes.rss_kib(pid)})
    # Qt WebEngine's zygote children keep the zygote's command line.
    roles = {row["pid"]: row["role"] for row in rows}
    for row in rows:
        if row["role"] == "zygote" and roles.get(row["ppid"]) == "zygote":
            row["role"] = "forked by zygote (renderer or other child)"
    return sorted(rows, key=lambda row: row["pid"])


def alone_kib(pids):
    """Distinct resident pages of the whole tree: what its PSS would be if
    no other process shared its pages (other copies of the same program,
    common libraries). Needs root to see page frame numbers."""
    frames = set()
    page = os.sysconf("SC_PAGE_SIZE")
    for pid in pids:
        try:
            with open("/proc/%d/smaps" % pid) as f:
                lines = f.read().splitlines()
            pagemap = open("/proc/%d/pagemap" % pid, "rb")
        except OSError:
            continue
        start = end = 0
        with pagemap:
            for line in lines:
                head = line.split(None, 1)[0] if line else ""
                if "-" in head and not head.endswith(":"):
                    low, high = head.split("-")
                    start, end = int(low, 16), int(high, 16)
                elif head == "Rss:" and line.split()[1] != "0":
                    entries = array.array("Q")
                    try:
                        pagemap.seek(start // page * 8)
                        entries.frombytes(pagemap.read((end - start) // page
                                                       * 8))
                    except (OSError, ValueError):
                        continue
                    frames.update(v & 0x7FFFFFFFFFFFFF for v in entries
                                  if v >> 63)
    frames.discard(0)
    return len(frames) * page // 1024 if frames else None


def kill_tree(root_pid, exclude):
    for _ in range(3):
        pids = tree_pids(root_pid, exclude)
        if not pids:
            break
        processes.kill_all(pids)
        time.sleep(0.1)
        processes.reap_ended_children(exclude)
