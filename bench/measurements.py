"""One launch of a browser under test, measured from outside: when its
window appears and shows the title, what its process tree costs, how its
pop-ups open, and how long it takes to end after a close; or the same
launch on one of the apps, without the pop-ups."""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import error

import process_tree
import processes
from bench_pages import (APP_FAILED_TITLE, APP_READY_TITLE,
                         CYCLES_DONE_TITLE, POPUP_TITLE, TITLE)
from waiting import wait_for
from x_server import is_shell_window, mapped_windows


class BenchError(Exception):
    pass


class TimedOut(BenchError):
    pass


class Browser:
    """One configuration under test: a name and how to start it."""

    def __init__(self, name, kind, argv_for, env=None):
        self.name = name
        self.kind = kind  # "ravelune", "chromium" or "bare"
        self.argv_for = argv_for
        self.env = env or {}


class Run:
    """One launch of |browser| on the bench's page, or on the app named
    |app|; measure() answers a dict of figures, or of what went wrong under
    "error"."""

    def __init__(self, browser, xvfb, server, number, opts, cycles=0,
                 app=None):
        self.browser = browser
        self.cycles = cycles
        self.app = app
        self.xvfb = xvfb
        self.server = server
        self.number = number
        self.opts = opts
        self.poll = opts.poll_ms / 1000.0
        self.result = {"browser": browser.name, "run": number,
                       "timeline": []}
        if app:
            self.result["app"] = app
        self.exclude = {xvfb.process.pid}
        self.process = None
        self.started = None
        self.seen = set()  # pids, window ids and captions already noted
        self.workdir = tempfile.mkdtemp(prefix="ravelune-bench-")

    # Looking on -------------------------------------------------------------

    def note(self, event):
        self.result["timeline"].append(
            ((time.perf_counter() - self.started) * 1000, event))

    def windows(self):
        """The browser's mapped top-level windows (for chromium, every
        one: it is alone on the display)."""
        if self.browser.kind == "ravelune":
            return mapped_windows(self.xvfb, is_shell_window)
        return mapped_windows(self.xvfb)

    def tree(self):
        return process_tree.tree_pids(self.process.pid, self.exclude)

    def still_running(self, before):
        if self.process.poll() is not None:
            raise BenchError("%s exited with %s before %s" % (
                self.browser.name, self.process.returncode, before))

    def wait(self, predicate, what):
        return wait_for(predicate, self.opts.timeout, self.poll, what,
                        failure=TimedOut)

    def memory(self, tree_key):
        """The tree's rows under |tree_key|; answers (total PSS in MiB, alone
        PSS in MiB or None)."""
        rows = process_tree.snapshot(self.process.pid, self.exclude)
        self.result[tree_key] = rows
        alone = process_tree.alone_kib([row["pid"] for row in rows])
        return (sum(row["pss_kib"] for row in rows) / 1024.0,
                alone / 1024.0 if alone else None)

    # Phases -----------------------------------------------------------------

    def start(self):
        home = os.path.join(self.workdir, "home")
        runtime = os.path.join(self.workdir, "xdg")
        for path in (home, runtime):
            os.mkdir(path, 0o700)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "HOME": home, "XDG_RUNTIME_DIR": runtime,
               "DISPLAY": self.xvfb.name, "LANG": "C.UTF-8"}
        if self.browser.kind == "ravelune":
            env["RAVELUNE_START_UP_MARKS"] = "1"
        env.update(self.browser.env)
        if self.app:
            url = self.server.app_url(self.number, self.app)
        else:
            url = self.server.page_url(self.number, self.opts.popups,
                                       self.cycles)
        argv = self.browser.argv_for(url, self.workdir)
        with open(os.path.join(self.workdir, "output.log"), "wb") as log:
            self.started = time.perf_counter()
            self.clock_started = time.clock_gettime(time.CLOCK_MONOTONIC)
            self.process = subprocess.Popen(
                argv, cwd=self.workdir, env=env, stdin=subprocess.DEVNULL,
                stdout=log, stderr=subprocess.STDOUT)

    def wait_ready(self):
        """Ready: the main window is there and shows the page's title (an
        app's ready title). Answers that window."""
        first_window = []
        title = APP_READY_TITLE if self.app else TITLE
        last_captions = []

        def main_window():
            self.still_running("its window was titled")
            if self.opts.profile:
                for pid in self.tree():
                    if ("pid", pid) not in self.seen:
                        self.seen.add(("pid", pid))
                        self.note("process %d %s" % (pid, processes.role(pid)))
            windows = self.windows()
            if windows and not first_window:
                first_window.append(time.perf_counter())
                self.note("first window, caption %r" % windows[0].caption)
            captions = [(w, w.caption or "") for w in windows]
            last_captions[:] = [caption for _, caption in captions]
            for _, caption in captions:
                if caption.startswith(APP_FAILED_TITLE):
                    raise BenchError("the page says: " + caption)
            return next((w for w, caption in captions if caption == title),
                        None)

        try:
            window = self.wait(main_window, "the caption %r" % title)
        except TimedOut as failure:
            # Whether the page was there at all, and how far it came.
            raise BenchError("%s; captions then: %s" % (
                failure, ", ".join(map(repr, last_captions)) or "no window"))
        ready = time.perf_counter()
        self.note("caption is the title")
        self.result["cpu_ready_ms"] = processes.cpu_ms(self.tree())
        self.result["ready_ms"] = (ready - self.started) * 1000
        self.result["window_ms"] = (first_window[0] - self.started) * 1000
        return window

    def split_ready(self):
        """Splits an app's ready time into the page's own part, from the
        start of its navigation, and the rest: the browser's start until
        then, and the caption following the title."""
        page = self.server.page_time(self.number, self.opts.timeout)
        if page is None:
            raise BenchError("the app's page did not report its own time")
        self.result["page_ms"] = page
        self.result["before_page_ms"] = self.result["ready_ms"] - page

    def measure_loaded(self):
        time.sleep(self.opts.settle)
        pss, alone = self.memory("tree")
        self.result["procs"] = len(self.result["tree"])
        self.result["pss_mib"] = pss
        if alone:
            self.result["alone_mib"] = alone

    def open_popups(self):
        """Lets the page open its pop-ups and waits until each shows its
        title; answers their windows."""
        count = self.opts.popups
        wanted = {POPUP_TITLE % i for i in range(count)}

        def popups_titled():
            self.still_running("its pop-ups were titled")
            windows = [(w, w.caption) for w in self.windows()]
            for w, caption in windows:
                if ("window", w.xid) not in self.seen:
                    self.seen.add(("window", w.xid))
                    self.note("window 0x%x, caption %r" % (w.xid, caption))
                if caption in wanted and caption not in self.seen:
                    self.seen.add(caption)
                    self.note("caption %r" % caption)
            found = [w for w, caption in windows if caption in wanted]
            return found if len(found) == len(wanted) else None

        asked = time.perf_counter()
        self.result["popups_asked_ms"] = (asked - self.started) * 1000
        self.seen.update(("window", w.xid) for w in self.windows())
        self.note("pop-ups asked for")
        cpu_asked = processes.cpu_ms(self.tree())
        self.server.release(self.number)
        found = self.wait(popups_titled, "%d titled pop-ups" % count)
        self.result["popups_ms"] = (time.perf_counter() - asked) * 1000
        self.result["cpu_popups_ms"] = processes.cpu_ms(self.tree()) \
            - cpu_asked
        return found

    def measure_popups(self):
        count = self.opts.popups
        time.sleep(self.opts.settle)
        pss, alone = self.memory("tree_popups")
        self.result["procs_popups"] = len(self.result["tree_popups"])
        self.result["popup_pss_mib"] = (pss - self.result["pss_mib"]) / count
        if alone and "alone_mib" in self.result:
            self.result["popup_alone_mib"] = (
                alone - self.result["alone_mib"]) / count

    def close_popups(self, popups):
        ids = {w.xid for w in popups}
        for w in popups:
            w.close()

        def closed():
            self.still_running("its pop-ups closed")
            return not ids & {w.xid for w in self.windows()}

        self.wait(closed, "the pop-ups to close")
        time.sleep(self.opts.settle)

    def cycle_popups(self, window):
        """Lets the page open and close its pop-ups one after the other;
        answers how much the browser process grew meanwhile (MiB)."""
        time.sleep(self.opts.settle)
        before = processes.pss_kib(self.process.pid)
        self.server.release_cycles(self.number)

        def done():
            self.still_running("its pop-up cycles ended")
            return window.caption == CYCLES_DONE_TITLE

        # Each cycle may take as long as a start.
        wait_for(done, max(self.opts.timeout, self.cycles), self.poll,
                 "%d pop-up cycles" % self.cycles, failure=BenchError)
        time.sleep(self.opts.settle)
        self.result["cycle_growth_mib"] = (
            processes.pss_kib(self.process.pid) - before) / 1024.0

    def close(self, window):
        """WM_DELETE_WINDOW to the main window, then every process of the
        tree must end."""
        pids = set(self.tree())
        everyone = self.exclude | {self.process.pid}
        closing = time.perf_counter()
        window.close()

        def all_gone():
            processes.reap_ended_children(everyone)
            for pid in list(pids):
                if pid == self.process.pid:
                    if self.process.poll() is not None:
                        pids.discard(pid)
                    continue
                if not processes.is_live(processes.stat(pid)):
                    pids.discard(pid)
            if pids:
                return False
            # Anything started meanwhile must end too.
            late = set(self.tree())
            if self.process.poll() is None:
                late.add(self.process.pid)
            pids.update(late)
            return not pids

        self.wait(all_gone, "the process tree to end")
        self.result["close_ms"] = (time.perf_counter() - closing) * 1000
        self.result["exit_code"] = self.process.returncode
        if self.browser.kind == "ravelune" and self.process.returncode != 0:
            raise BenchError("exit code %s" % self.process.returncode)

    # The whole run ----------------------------------------------------------

    def measure(self):
        try:
            self.start()
            window = self.wait_ready()
            if self.app:
                self.split_ready()
            self.measure_loaded()
            if self.opts.popups and not self.app:
                popups = self.open_popups()
                self.measure_popups()
                # Pop-ups go first, so the close time is the main window's.
                self.close_popups(popups)
            if self.cycles:
                self.cycle_popups(window)
            self.close(window)
        except (BenchError, error.XError, OSError) as failure:
            self.result["error"] = str(failure) or type(failure).__name__
            self.result["log_tail"] = self.log_tail()
        finally:
            self.result["marks"] = self.marks()
            self.end()
        return self.result

    def marks(self):
        """The runtime's start-up marks as (ms from start, pid, moment), in
        the order they were printed."""
        found = []
        if self.started is None:
            return found
        try:
            with open(os.path.join(self.workdir, "output.log"), "rb") as f:
                lines = f.read().decode("utf-8", "replace").splitlines()
        except OSError:
            return found
        for line in lines:
            words = line.split(" ", 3)
            if len(words) == 4 and words[0] == "ravelune-mark":
                when = (float(words[1]) - self.clock_started) * 1000
                found.append((when, int(words[2]), words[3]))
        return found

    def log_tail(self):
        try:
            with open(os.path.join(self.workdir, "output.log"), "rb") as f:
                return f.read()[-2000:].decode("utf-8", "replace")
        except OSError:
            return ""

    def end(self):
        if self.process is not None:
            process_tree.kill_tree(self.process.pid, self.exclude)
            if self.process.poll() is None:
                self.process.kill()
            self.process.wait()
        processes.reap_ended_children(self.exclude)
        shutil.rmtree(self.workdir, ignore_errors=True)
