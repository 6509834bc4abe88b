#!/usr/bin/python3
"""Usage: /usr/bin/python3 bench/run_bench.py [--runs N] [--binary PATH] [--verbose] [--variant 'NAME: --switch ...']

Compares Ravelune with Debian's `chromium --app` on one small local page under
a private Xvfb: ready time, tree PSS, process count, PSS per pop-up and close
time (medians of interleaved runs), and prints Ravelune/chromium ratios.
bench/run_bench.sh installs what is missing first. Figures only: nothing
here passes or fails on a timing.
"""

import argparse
import array
import ctypes
import http.server
import json
import os
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from Xlib import X, Xatom, display, error, protocol

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TITLE = "Ravelune bench"
POPUP_TITLE = "Ravelune bench pop-up %d"
RAVELUNE_CLASS = [b"ravelune", b"Ravelune"]

# What a fresh chromium needs so it stays off the network and skips its
# first-run UI; pop-up blocking is off because the page opens pop-ups
# without a user gesture (Ravelune allows that by default).
CHROMIUM_SWITCHES = [
    "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps",
    "--no-default-browser-check", "--disable-popup-blocking",
]

# (figure key, label, unit, target ratio or None)
FIGURES = [
    ("window_ms", "first window (ms)", "ms", None),
    ("ready_ms", "ready time (ms)", "ms", 0.6),
    ("cpu_ready_ms", "CPU until ready (ms)", "ms", None),
    ("pss_mib", "total PSS (MiB)", "MiB", 0.7),
    ("procs", "processes", "", None),
    ("popup_pss_mib", "PSS per pop-up (MiB)", "MiB", None),
    ("alone_mib", "alone PSS (MiB)", "MiB", None),
    ("popup_alone_mib", "alone per pop-up (MiB)", "MiB", None),
    ("popups_ms", "pop-ups titled (ms)", "ms", None),
    ("cpu_popups_ms", "CPU for pop-ups (ms)", "ms", None),
    ("close_ms", "close time (ms)", "ms", 0.6),
]

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>%(title)s</title>
<style>body{font:16px sans-serif;margin:2em}</style></head>
<body><h1>Bench page</h1><p>A small local page.</p>
<script>
// Pop-ups open when the bench answers /go, so the page can be measured
// before and after them in the same run.
const q = new URLSearchParams(location.search);
const n = Number(q.get('popups') || 0);
if (n > 0) {
  fetch('/go?run=' + q.get('run')).then(r => r.text()).then(() => {
    for (let i = 0; i < n; i++)
      window.open('popup.html?n=' + i, 'popup' + i,
                  'popup,width=320,height=240,left=' + (40 * i) + ',top=0');
  });
}
</script></body></html>
"""

# The title is set by script so each pop-up also shows the caption
# following a title change.
POPUP = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>pop-up loading</title></head>
<body><p>Pop-up</p>
<script>
document.title = '%s'.replace('%%d', new URLSearchParams(location.search).get('n'));
</script></body></html>
"""


LEGEND_SETTLE = ["1 s"]


class BenchError(Exception):
    pass


def log(*parts):
    print(*parts, file=sys.stderr, flush=True)


# --- Page server ----------------------------------------------------------


class PageServer:
    """Serves the pages on loopback; /go?run=K waits until run K asks."""

    def __init__(self):
        self.events = {}
        self.lock = threading.Lock()
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                url = urllib.parse.urlsplit(self.path)
                query = urllib.parse.parse_qs(url.query)
                if url.path == "/index.html":
                    body = PAGE % {"title": TITLE}
                elif url.path == "/popup.html":
                    body = POPUP % POPUP_TITLE
                elif url.path == "/go":
                    run = query.get("run", [""])[0]
                    if not owner.event(run).wait(120):
                        self.send_error(504)
                        return
                    body = "go"
                else:
                    self.send_error(404)
                    return
                data = body.encode("utf-8")
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(data)))
                self.send_header("Cache-Control", "no-store")
                try:
                    self.end_headers()
                    self.wfile.write(data)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # The browser went first (killed or closing).

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever,
                                       daemon=True)
        self.thread.start()

    def event(self, run):
        with self.lock:
            return self.events.setdefault(run, threading.Event())

    def release(self, run):
        self.event(str(run)).set()

    def url(self, run, popups):
        query = "?run=%d" % run
        if popups:
            query += "&popups=%d" % popups
        return "http://127.0.0.1:%d/index.html%s" % (self.port, query)

    def stop(self):
        with self.lock:
            for event in self.events.values():
                event.set()
        self.server.shutdown()
        self.server.server_close()


# --- X11 ------------------------------------------------------------------


class Xvfb:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.display = None
        try:
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            if not number:
                raise BenchError("Xvfb did not start")
            self.name = ":" + number
            self.display = display.Display(self.name)
        except Exception:
            self.stop()
            raise
        d = self.display
        self.atoms = {name: d.intern_atom(name) for name in (
            "_NET_WM_NAME", "WM_NAME", "WM_CLASS", "WM_PROTOCOLS",
            "WM_DELETE_WINDOW")}
        self.root = d.screen().root

    def stop(self):
        if self.display is not None:
            try:
                self.display.close()
            except Exception:
                pass
            self.display = None
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def _text(self, window, atom):
        reply = window.get_full_property(atom, X.AnyPropertyType)
        return None if reply is None else bytes(reply.value)

    def caption(self, window):
        """_NET_WM_NAME, else WM_NAME, as a window manager reads them."""
        value = self._text(window, self.atoms["_NET_WM_NAME"])
        if value is None:
            value = self._text(window, self.atoms["WM_NAME"])
        return None if value is None else value.decode("utf-8", "replace")

    def wm_class(self, window):
        value = self._text(window, self.atoms["WM_CLASS"])
        return None if value is None else value.rstrip(b"\0").split(b"\0")

    def windows(self, ravelune):
        """Mapped top-level windows as (window, caption); for Ravelune only
        its own class."""
        found = []
        try:
            children = self.root.query_tree().children
        except error.XError:
            return found
        for child in children:
            try:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
                if ravelune and self.wm_class(child) != RAVELUNE_CLASS:
                    continue
                found.append((child, self.caption(child)))
            except error.XError:
                continue  # Gone while we looked.
        return found

    def close(self, window):
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atoms["WM_PROTOCOLS"],
            data=(32, [self.atoms["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0,
                       0]))
        window.send_event(event, event_mask=0)
        self.display.flush()


# --- Processes ------------------------------------------------------------


def set_child_subreaper():
    """Orphans of the browsers (chromium's crash handlers double-fork)
    become our children, so the whole tree stays findable."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        return libc.prctl(36, 1, 0, 0, 0) == 0  # PR_SET_CHILD_SUBREAPER
    except OSError:
        return False


def read_stat(pid):
    try:
        with open("/proc/%d/stat" % pid, "rb") as f:
            data = f.read()
    except OSError:
        return None
    tail = data[data.rindex(b")") + 2:].split()
    return tail[0].decode(), int(tail[1])  # state, ppid


def all_processes():
    table = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            stat = read_stat(int(entry))
            if stat:
                table[int(entry)] = stat
    return table


def tree_pids(root_pid, exclude):
    """Live processes started by the browser: descendants of its root and
    of any orphan we adopted, zombies left out."""
    table = all_processes()
    children = {}
    for pid, (_, ppid) in table.items():
        children.setdefault(ppid, []).append(pid)
    tops = [root_pid] + [pid for pid in children.get(os.getpid(), [])
                         if pid != root_pid and pid not in exclude]
    found = []
    stack = [pid for pid in tops if pid in table]
    while stack:
        pid = stack.pop()
        if table[pid][0] not in ("Z", "X"):
            found.append(pid)
        stack.extend(children.get(pid, []))
    return found


def reap_adopted(exclude):
    """Collects adopted orphans that have ended; never our own Popen
    children, whose status subprocess keeps."""
    for pid, (state, ppid) in all_processes().items():
        if ppid == os.getpid() and state == "Z" and pid not in exclude:
            try:
                os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                pass


def pss_kib(pid):
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def process_role(pid):
    """The --type= (and utility sub-type) of a process, else its program;
    chromium rewrites its command line into one string, so split it."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            words = f.read().replace(b"\0", b" ").decode(
                "utf-8", "replace").split()
    except OSError:
        return "?"
    kind = sub = None
    for word in words:
        if word.startswith("--type="):
            kind = word[7:]
        elif word.startswith("--utility-sub-type="):
            sub = word[19:].split(".")[-1]
    if kind is None:
        return os.path.basename(words[0]) if words else "?"
    return kind + ("/" + sub if sub else "")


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


def cpu_ms(pids):
    """User and system CPU time of the processes and their reaped
    children; far less disturbed by other load than wall time."""
    tick = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid, "rb") as f:
                data = f.read()
        except OSError:
            continue
        fields = data[data.rindex(b")") + 2:].split()
        total += sum(int(v) for v in fields[11:15])  # utime..cstime
    return total * 1000.0 / tick


def tree_snapshot(root_pid, exclude):
    rows = []
    for pid in tree_pids(root_pid, exclude):
        stat = read_stat(pid)
        rows.append({"pid": pid, "ppid": stat[1] if stat else 0,
                     "role": process_role(pid), "pss_kib": pss_kib(pid),
                     "rss_kib": rss_kib(pid)})
    # Qt WebEngine's zygote children keep the zygote's command line.
    roles = {row["pid"]: row["role"] for row in rows}
    for row in rows:
        if row["role"] == "zygote" and roles.get(row["ppid"]) == "zygote":
            row["role"] = "forked by zygote (renderer or other child)"
    return sorted(rows, key=lambda row: row["pid"])


def kill_tree(root_pid, exclude):
    for _ in range(3):
        pids = tree_pids(root_pid, exclude)
        if not pids:
            break
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        time.sleep(0.1)
        reap_adopted(exclude)


# --- One run --------------------------------------------------------------


def wait_until(predicate, timeout, interval, what):
    deadline = time.perf_counter() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.perf_counter() > deadline:
            raise BenchError("timed out after %.0f s waiting for %s"
                             % (timeout, what))
        time.sleep(interval)


class Browser:
    """One configuration under test: a name and how to start it."""

    def __init__(self, name, kind, argv_for, env=None):
        self.name = name
        self.kind = kind  # "ravelune" or "chromium"
        self.argv_for = argv_for
        self.env = env or {}


def run_once(browser, xvfb, server, run, opts):
    """One launch: returns a dict of figures; raises BenchError."""
    poll = opts.poll_ms / 1000.0
    ravelune = browser.kind == "ravelune"
    workdir = tempfile.mkdtemp(prefix="ravelune-bench-")
    result = {"browser": browser.name, "run": run}
    process = None
    exclude = {xvfb.process.pid}
    try:
        home = os.path.join(workdir, "home")
        runtime = os.path.join(workdir, "xdg")
        for path in (home, runtime):
            os.mkdir(path, 0o700)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "HOME": home, "XDG_RUNTIME_DIR": runtime,
               "DISPLAY": xvfb.name, "LANG": "C.UTF-8"}
        env.update(browser.env)
        argv = browser.argv_for(server.url(run, opts.popups), workdir)
        logfile = open(os.path.join(workdir, "output.log"), "wb")
        started = time.perf_counter()
        process = subprocess.Popen(argv, cwd=workdir, env=env,
                                   stdin=subprocess.DEVNULL, stdout=logfile,
                                   stderr=subprocess.STDOUT)
        logfile.close()
        exclude_all = exclude | {process.pid}

        def gone(what):
            if process.poll() is not None:
                raise BenchError("%s exited with %s before %s"
                                 % (browser.name, process.returncode, what))

        # Ready: the main window is there and shows the page's title.
        first_window = [None]
        timeline = result["timeline"] = []
        seen = set()  # pids, window ids and captions already noted

        def note(event):
            timeline.append(((time.perf_counter() - started) * 1000, event))

        def main_window():
            gone("its window was titled")
            if opts.profile:
                for pid in tree_pids(process.pid, exclude):
                    if ("pid", pid) not in seen:
                        seen.add(("pid", pid))
                        note("process %d %s" % (pid, process_role(pid)))
            windows = xvfb.windows(ravelune)
            if windows and first_window[0] is None:
                first_window[0] = time.perf_counter()
                note("first window, caption %r" % windows[0][1])
            for window, caption in windows:
                if caption == TITLE:
                    return window
            return None

        window = wait_until(main_window, opts.timeout, poll,
                            "the caption %r" % TITLE)
        ready = time.perf_counter()
        note("caption is the title")
        result["cpu_ready_ms"] = cpu_ms(tree_pids(process.pid, exclude))
        result["ready_ms"] = (ready - started) * 1000
        result["window_ms"] = (first_window[0] - started) * 1000

        time.sleep(opts.settle)
        snapshot = tree_snapshot(process.pid, exclude)
        result["procs"] = len(snapshot)
        result["pss_mib"] = sum(r["pss_kib"] for r in snapshot) / 1024.0
        alone = alone_kib([r["pid"] for r in snapshot])
        if alone:
            result["alone_mib"] = alone / 1024.0
        result["tree"] = snapshot

        popup_windows = []
        if opts.popups:
            wanted = {POPUP_TITLE % i for i in range(opts.popups)}

            def popups_titled():
                gone("its pop-ups were titled")
                windows = xvfb.windows(ravelune)
                for w, c in windows:
                    if ("window", w.id) not in seen:
                        seen.add(("window", w.id))
                        note("window 0x%x, caption %r" % (w.id, c))
                    if c in wanted and c not in seen:
                        seen.add(c)
                        note("caption %r" % c)
                found = [(w, c) for w, c in windows if c in wanted]
                return found if len(found) == len(wanted) else None

            asked = time.perf_counter()
            seen.update(("window", w.id) for w, _ in xvfb.windows(ravelune))
            note("pop-ups asked for")
            cpu_asked = cpu_ms(tree_pids(process.pid, exclude))
            server.release(run)
            found = wait_until(popups_titled, opts.timeout, poll,
                               "%d titled pop-ups" % opts.popups)
            result["popups_ms"] = (time.perf_counter() - asked) * 1000
            result["cpu_popups_ms"] = cpu_ms(
                tree_pids(process.pid, exclude)) - cpu_asked
            popup_windows = [w for w, _ in found]
            time.sleep(opts.settle)
            after = tree_snapshot(process.pid, exclude)
            result["procs_popups"] = len(after)
            result["tree_popups"] = after
            result["popup_pss_mib"] = (
                sum(r["pss_kib"] for r in after) / 1024.0
                - result["pss_mib"]) / opts.popups
            alone = alone_kib([r["pid"] for r in after])
            if alone and "alone_mib" in result:
                result["popup_alone_mib"] = (
                    alone / 1024.0 - result["alone_mib"]) / opts.popups

            # Pop-ups go first, so the close time is the main window's.
            ids = {w.id for w in popup_windows}
            for w in popup_windows:
                xvfb.close(w)
            wait_until(
                lambda: (gone("its pop-ups closed") or True) and not (
                    ids & {w.id for w, _ in xvfb.windows(ravelune)}),
                opts.timeout, poll, "the pop-ups to close")
            time.sleep(opts.settle)

        # Close: WM_DELETE_WINDOW to the main window, then every process
        # of the tree must end.
        pids = set(tree_pids(process.pid, exclude))
        closing = time.perf_counter()
        xvfb.close(window)

        def all_gone():
            reap_adopted(exclude_all)
            for pid in list(pids):
                if pid == process.pid:
                    if process.poll() is not None:
                        pids.discard(pid)
                    continue
                stat = read_stat(pid)
                if stat is None or stat[0] in ("Z", "X"):
                    pids.discard(pid)
            if pids:
                return False
            # Anything started meanwhile must end too.
            late = set(tree_pids(process.pid, exclude))
            if process.poll() is None:
                late.add(process.pid)
            pids.update(late)
            return not pids

        wait_until(all_gone, opts.timeout, poll, "the process tree to end")
        result["close_ms"] = (time.perf_counter() - closing) * 1000
        result["exit_code"] = process.returncode
        if ravelune and process.returncode != 0:
            raise BenchError("exit code %s" % process.returncode)
        return result
    except (BenchError, error.XError, OSError) as failure:
        result["error"] = str(failure) or type(failure).__name__
        try:
            with open(os.path.join(workdir, "output.log"), "rb") as f:
                result["log_tail"] = f.read()[-2000:].decode(
                    "utf-8", "replace")
        except OSError:
            pass
        return result
    finally:
        if process is not None:
            kill_tree(process.pid, exclude)
            if process.poll() is None:
                process.kill()
            process.wait()
        reap_adopted(exclude)
        shutil.rmtree(workdir, ignore_errors=True)


# --- Reporting ------------------------------------------------------------


def median(results, key):
    values = [r[key] for r in results if "error" not in r and key in r]
    return statistics.median(values) if values else None


def fmt(value, unit):
    if value is None:
        return "-"
    if unit == "ms":
        return "%.0f" % value
    if unit == "MiB":
        return "%.1f" % value
    return "%g" % value


def print_run(result):
    if "error" in result:
        print("  %-12s run %d  FAILED: %s" % (result["browser"],
                                              result["run"], result["error"]))
        tail = result.get("log_tail", "").strip()
        if tail:
            print("    output: " + tail[-600:].replace("\n", "\n    "))
        return
    parts = ["%s=%s" % (key, fmt(result.get(key), unit))
             for key, _, unit, _ in FIGURES]
    parts.append("exit=%s" % result.get("exit_code"))
    print("  %-12s run %d  %s" % (result["browser"], result["run"],
                                  " ".join(parts)), flush=True)


def print_tree(result, key, heading):
    print("  %s, %s:" % (result["browser"], heading))
    print("    %7s %7s %9s %9s  %s" % ("pid", "ppid", "PSS KiB", "RSS KiB",
                                       "role"))
    for row in result.get(key, []):
        print("    %7d %7d %9d %9d  %s" % (row["pid"], row["ppid"],
                                            row["pss_kib"], row["rss_kib"],
                                            row["role"]))


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


def print_timeline(result):
    print("  %s, timeline (ms from start):" % result["browser"])
    for when, event in result.get("timeline", []):
        print("    %7.0f  %s" % (when, event))


def ratio(value, base):
    return value / base if value is not None and base else None


def print_table(rows, name, chromium_name, chromium_note):
    """Ravelune (one configuration) beside chromium, figure by figure."""
    header = "%-24s%12s" % ("figure", name[:11])
    if chromium_name:
        header += "%12s%8s%14s" % (chromium_name, "ratio", "target")
    print(header)
    print("-" * len(header))
    for key, label, unit, target in FIGURES:
        value = rows[name].get(key)
        line = "%-24s%12s" % (label, fmt(value, unit))
        if chromium_name:
            base = rows[chromium_name].get(key)
            r = ratio(value, base)
            mark = ""
            if target and r is not None:
                mark = " ok" if r <= target else " MISS"
            line += "%12s%8s%14s" % (
                fmt(base, unit), "-" if r is None else "%.2f" % r,
                ("<= %.1f" % target + mark) if target else "")
        print(line)
    print("""
first window: process start to the first mapped window; ready: to the
caption equal to the page's title; CPU: user+system time of the tree until
then (or while the pop-ups opened), which other load disturbs less.
PSS: smaps_rollup of every process of the tree, %s after ready; alone
PSS: the tree's distinct resident pages, i.e. its PSS if nothing else
(other Ravelune or chromium instances, common libraries) shared them.
Per pop-up: increase with all pop-ups open and titled, divided by their
number. Close: WM_DELETE_WINDOW to the main window (pop-ups closed first)
until every process of the tree has ended.""".rstrip()
          % LEGEND_SETTLE[0])
    if chromium_note:
        print("\nNo chromium ratios: " + chromium_note)


def print_variants(rows, names, chromium_name):
    """One line per Ravelune configuration: medians, and in brackets the
    ratio to chromium."""
    keys = [f for f in FIGURES]
    header = "%-14s" % "configuration" + "".join(
        "%16s" % label.split(" (")[0][:15] for _, label, _, _ in keys)
    print(header)
    print("-" * len(header))
    for name in names + ([chromium_name] if chromium_name else []):
        line = "%-14s" % name[:13]
        for key, _, unit, _ in keys:
            value = rows[name].get(key)
            cell = fmt(value, unit)
            r = ratio(value, rows[chromium_name].get(key)) \
                if chromium_name and name != chromium_name else None
            if r is not None:
                cell += " (%.2f)" % r
            line += "%16s" % cell
        print(line)


# --- Main -----------------------------------------------------------------


def parse_args():
    parser = argparse.ArgumentParser(
        description="Ravelune vs chromium --app: speed and memory.")
    parser.add_argument("--runs", type=int, default=5,
                        help="runs per browser (default 5)")
    parser.add_argument("--binary", default=os.environ.get(
        "RAVELUNE_BINARY", os.path.join(REPO, "build", "ravelune")),
        help="the ravelune executable (default $RAVELUNE_BINARY or "
             "build/ravelune)")
    parser.add_argument("--chromium", default=os.environ.get(
        "CHROMIUM_BINARY", "chromium"), help="the chromium command")
    parser.add_argument("--no-chromium", action="store_true",
                        help="measure Ravelune only")
    parser.add_argument("--ravelune-arg", action="append", default=[],
                        help="extra switch for every Ravelune run, "
                             "as --ravelune-arg=--no-zygote (repeatable)")
    parser.add_argument("--variant", action="append", default=[],
                        help="another Ravelune configuration, "
                             "'NAME: --switch ... VAR=value ...', run "
                             "interleaved (repeatable)")
    parser.add_argument("--popups", type=int, default=5,
                        help="pop-ups the page opens (0: none)")
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds to wait before reading PSS")
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds any single wait may take")
    parser.add_argument("--poll-ms", type=float, default=3.0,
                        help="X11 / process polling interval")
    parser.add_argument("--verbose", action="store_true",
                        help="a line per run")
    parser.add_argument("--profile", action="store_true",
                        help="print each configuration's process tree "
                             "and timeline (first good run); scanning "
                             "/proc while waiting slows the start a little")
    parser.add_argument("--json", help="also write every run to this file")
    return parser.parse_args()


def main():
    opts = parse_args()
    LEGEND_SETTLE[0] = "%g s" % opts.settle
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not set_child_subreaper():
        log("warning: cannot become a child subreaper; orphaned "
            "processes (chromium's crash handlers) are not counted")

    binary = os.path.abspath(opts.binary)
    if not os.access(binary, os.X_OK):
        sys.exit("no ravelune executable at %s (build it, or give --binary)"
                 % binary)
    no_sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
    chromium_note = None
    chromium_path = None
    if opts.no_chromium:
        chromium_note = "chromium left out (--no-chromium)."
    else:
        chromium_path = shutil.which(opts.chromium)
        if not chromium_path:
            chromium_note = ("%r not found (install Debian's chromium, e.g. "
                             "with bench/run_bench.sh)." % opts.chromium)

    browsers = [Browser("ravelune", "ravelune",
                        lambda url, _, a=list(opts.ravelune_arg):
                        [binary, "--url=" + url] + a)]
    for variant in opts.variant:
        name, _, words = variant.partition(":")
        extra = list(opts.ravelune_arg)
        env = {}
        for word in shlex.split(words):
            # NAME=value without leading dashes sets the environment.
            key, equals, value = word.partition("=")
            if equals and not word.startswith("-"):
                env[key] = value
            else:
                extra.append(word)
        browsers.append(Browser(name.strip(), "ravelune",
                                lambda url, _, a=extra:
                                [binary, "--url=" + url] + a, env))
    names = [b.name for b in browsers]
    if len(set(names)) != len(names) or "chromium" in names:
        sys.exit("configuration names must be distinct and not 'chromium': %s"
                 % ", ".join(names))
    if chromium_path:
        browsers.append(Browser(
            "chromium", "chromium",
            lambda url, workdir: [chromium_path, "--app=" + url,
                                  "--user-data-dir=" +
                                  os.path.join(workdir, "profile")]
            + CHROMIUM_SWITCHES + no_sandbox))

    xvfb = server = None
    results = {b.name: [] for b in browsers}
    try:
        xvfb = Xvfb()
        server = PageServer()
        print("Xvfb %s, page %s, %d run(s) each, settle %.1f s, %d pop-ups,"
              " load average %s" % (
                  xvfb.name, server.url(0, opts.popups).split("?")[0],
                  opts.runs, opts.settle, opts.popups, load_average()),
              flush=True)
        run = 0
        active = list(browsers)
        for _ in range(opts.runs):
            for browser in list(active):
                run += 1
                result = run_once(browser, xvfb, server, run, opts)
                results[browser.name].append(result)
                if opts.verbose or "error" in result:
                    print_run(result)
                # A chromium that fails twice from the start cannot run here.
                tried = results[browser.name]
                if browser.kind == "chromium" and len(tried) == 2 and all(
                        "error" in r for r in tried):
                    active.remove(browser)
    except KeyboardInterrupt:
        log("interrupted")
    finally:
        if server:
            server.stop()
        if xvfb:
            xvfb.stop()

    if opts.profile:
        print("\nProcess trees (first good run):")
        for browser in browsers:
            good = [r for r in results[browser.name] if "error" not in r]
            if good:
                print_tree(good[0], "tree", "loaded")
                if "tree_popups" in good[0]:
                    print_tree(good[0], "tree_popups", "with pop-ups")
                print_timeline(good[0])

    rows = {}
    for browser in browsers:
        rows[browser.name] = {key: median(results[browser.name], key)
                              for key, _, _, _ in FIGURES}
    chromium_name = None
    if chromium_path:
        good = [r for r in results["chromium"] if "error" not in r]
        if good:
            chromium_name = "chromium"
        else:
            errors = [r.get("error") for r in results["chromium"]]
            chromium_note = "every chromium run failed (%s)." % (
                errors[0] if errors else "no run")
    names = [b.name for b in browsers if b.kind == "ravelune"]
    print("\nMedians of %d run(s) each (failed runs left out); load average "
          "now %s:" % (opts.runs, load_average()))
    for name in names + ([chromium_name] if chromium_name else []):
        good = sum(1 for r in results[name] if "error" not in r)
        if good < len(results[name]):
            print("  %s: %d of %d runs failed" % (
                name, len(results[name]) - good, len(results[name])))
    print()
    print_table(rows, names[0], chromium_name, chromium_note)
    if len(names) > 1:
        print("\nConfigurations (ratio to chromium in brackets):")
        print_variants(rows, names, chromium_name)
    print("\nCommands:")
    for browser in browsers:
        print("  %s: %s" % (browser.name, " ".join(
            ["%s=%s" % item for item in sorted(browser.env.items())]
            + [shlex.quote(a) for a in browser.argv_for("URL", "TMP")])))
    if opts.json:
        with open(opts.json, "w") as f:
            json.dump({"results": results, "medians": rows}, f, indent=1)
    failed = any("error" in r for name in names for r in results[name])
    return 1 if failed or not any(
        "error" not in r for r in results["ravelune"]) else 0


if __name__ == "__main__":
    sys.exit(main())
