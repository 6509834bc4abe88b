"""Runs the real shell under a private Xvfb and looks at it as a user would.

Windows and captions are read from X11 the way a window manager reads them,
windows are closed with WM_DELETE_WINDOW, and page content is read through
the engine's remote-debugging port.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

import devtools
import processes
from loopback_server import LoopbackServer, QuietHandler, send_body
from ports import unused_port
from waiting import wait_count, wait_for
from x_server import is_shell_window, mapped_windows

BINARY = os.environ.get("RAVELUNE_BINARY", "ravelune")
TIMEOUT = 30.0


def send_html(handler, status, body):
    """Answers an HTTP request on |handler| with |body| as an HTML page."""
    send_body(handler, status, body)


def write_files(root, files):
    """Writes each text of |files| to its relative path under |root|."""
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def files_under(folder):
    """Every file and folder below |folder|."""
    found = []
    for dirpath, dirnames, filenames in os.walk(folder):
        found += [os.path.join(dirpath, n) for n in dirnames + filenames]
    return found


class Shell:
    """One run of the shell with a fresh HOME and working directory (or the
    working directory |cwd|)."""

    def __init__(self, xvfb, args=(), debug=True, env=None, wrapper=(),
                 cwd=None):
        self.xvfb = xvfb
        self.root = tempfile.mkdtemp(prefix="ravelune-e2e-")
        self.home = os.path.join(self.root, "home")
        self.cwd = cwd or os.path.join(self.root, "cwd")
        self.runtime_dir = os.path.join(self.root, "xdg")
        for path in (self.home, self.cwd, self.runtime_dir):
            if path != cwd:
                os.mkdir(path, 0o700)
        self.port = unused_port() if debug else None
        # A wrapper runs the shell as its child and ends with its code.
        argv = list(wrapper) + [BINARY] + list(args)
        if debug:
            argv.append("--remote-debugging-port=%d" % self.port)
        environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "DISPLAY": xvfb.name,
        }
        # A value of None leaves the variable out.
        environment.update(env or {})
        environment = {k: v for k, v in environment.items() if v is not None}
        self.process = subprocess.Popen(
            argv, cwd=self.cwd, env=environment, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            start_new_session=True)
        self.started = time.monotonic()
        self.output = None

    # Windows -------------------------------------------------------------

    def windows(self):
        """The shell's mapped top-level windows, oldest first."""
        return self.windows_on(self.xvfb)

    @staticmethod
    def windows_on(xvfb):
        """Every shell's mapped top-level windows on |xvfb|, oldest first."""
        return mapped_windows(xvfb, is_shell_window)

    def wait_windows(self, count, timeout=TIMEOUT):
        return wait_count(self.windows, count, timeout, what="window(s)")

    def wait_caption(self, window, caption, timeout=TIMEOUT):
        try:
            wait_for(lambda: window.caption == caption, timeout)
        except AssertionError:
            pages = [(t["title"][:80], t["url"][:80]) for t in self.targets()
                     ] if self.port else "unknown"
            raise AssertionError(
                "caption %r never came: window %r, shell windows %r, pages %r"
                % (caption[:80], window, self.windows(), pages))

    # Process ---------------------------------------------------------------

    def wait_exit(self, timeout=TIMEOUT):
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError("the shell did not exit")
        self.output = (out.decode("utf-8", "replace"),
                       err.decode("utf-8", "replace"))
        return self.process.returncode

    def is_running(self):
        return self.process.poll() is None

    def process_tree(self):
        """Pids of the shell's process and all of its descendants."""
        return processes.descendants([self.process.pid])

    def kill(self):
        if self.is_running():
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()

    def cleanup(self):
        self.kill()
        shutil.rmtree(self.root, ignore_errors=True)

    def written_files(self):
        """Everything left in the fresh HOME and working directory."""
        return files_under(self.home) + files_under(self.cwd)

    # Pages -------------------------------------------------------------------

    def targets(self):
        return devtools.page_targets(self.port)

    def evaluate(self, expression, target=None):
        """Evaluates |expression| in a page and answers its value."""
        if target is None:
            target = wait_for(self.targets, what="a page target")[0]
        with devtools.Session(target["webSocketDebuggerUrl"],
                              timeout=10) as session:
            return session.evaluate(expression)

    def wait_text(self, expected, timeout=TIMEOUT):
        """Waits until the first page's body text equals |expected|."""
        def text():
            try:
                return self.evaluate("document.body ? document.body.innerText"
                                     " : null")
            except (AssertionError,) + devtools.FAILURES:
                return None
        return wait_for(lambda: text() == expected, timeout,
                        what="page text %r (have %r)" % (expected, text()))


class PageServer(LoopbackServer):
    """Serves pages from memory on loopback, optionally slowly, and records
    every request (beacons included)."""

    def __init__(self, pages, delay=0.0):
        handler_pages = dict(pages)
        self.requests = requests = []

        class Handler(QuietHandler):
            def do_POST(self):
                requests.append(("POST", self.path))
                self.send_response(204)
                self.end_headers()

            def do_GET(self):
                requests.append(("GET", self.path))
                body = handler_pages.get(self.path)
                if body is None:
                    self.send_error(404)
                    return
                if delay:
                    time.sleep(delay)
                send_html(self, 200, body)

        super().__init__(Handler)
