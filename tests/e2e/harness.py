"""Runs the real shell under a private Xvfb and looks at it as a user would.

Windows and captions are read from X11 the way a window manager reads them,
windows are closed with WM_DELETE_WINDOW, and page content is read through
the engine's remote-debugging port.
"""

import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket
from Xlib import X, Xatom, display, error, protocol

BINARY = os.environ.get("RAVELUNE_BINARY", "ravelune")
TIMEOUT = 30.0


def wait_for(predicate, timeout=TIMEOUT, interval=0.05, what="condition"):
    """Polls |predicate| until it answers something truthy."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


def send_html(handler, status, body):
    """Answers an HTTP request on |handler| with |body| as an HTML page."""
    data = body.encode("utf-8")
    handler.send_response(status)
    handler.send_header("Content-Type", "text/html; charset=utf-8")
    handler.send_header("Content-Length", str(len(data)))
    handler.end_headers()
    handler.wfile.write(data)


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


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Xvfb:
    """A private X server for one test class."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.name = ":" + pipe.readline().strip()
        self.display = display.Display(self.name)

    def stop(self):
        self.display.close()
        self.process.terminate()
        self.process.wait()


class Window:
    def __init__(self, xvfb, xid):
        self.xvfb = xvfb
        self.xid = xid
        self._window = xvfb.display.create_resource_object("window", xid)

    def _property(self, name, kind):
        d = self.xvfb.display
        # One request reads it whole: read in parts (get_full_property), a
        # property replaced by a shorter one in between fails with BadValue.
        try:
            reply = self._window.get_property(d.intern_atom(name), kind, 0,
                                              1 << 24)
        except error.BadWindow:
            return None
        if reply is None or reply.format == 0:
            return None
        return bytes(reply.value)

    @property
    def net_wm_name(self):
        value = self._property("_NET_WM_NAME", X.AnyPropertyType)
        return None if value is None else value.decode("utf-8")

    @property
    def wm_name(self):
        value = self._property("WM_NAME", X.AnyPropertyType)
        return None if value is None else value.decode("utf-8")

    @property
    def caption(self):
        """What a window manager shows: _NET_WM_NAME, else WM_NAME."""
        name = self.net_wm_name
        return self.wm_name if name is None else name

    @property
    def wm_class(self):
        value = self._property("WM_CLASS", Xatom.STRING)
        return None if value is None else value.rstrip(b"\0").split(b"\0")

    def geometry(self):
        return self._window.get_geometry()

    def close(self):
        """Asks the window to close as a window manager's close button does."""
        d = self.xvfb.display
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=self._window, client_type=protocols,
            data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self._window.send_event(event, event_mask=0)
        d.flush()

    def __eq__(self, other):
        return isinstance(other, Window) and other.xid == self.xid

    def __hash__(self):
        return self.xid

    def __repr__(self):
        return "Window(0x%x, %r)" % (self.xid, self.caption)


class Shell:
    """One run of the shell with a fresh HOME and working directory."""

    def __init__(self, xvfb, args=(), debug=True, env=None, wrapper=()):
        self.xvfb = xvfb
        self.root = tempfile.mkdtemp(prefix="ravelune-e2e-")
        self.home = os.path.join(self.root, "home")
        self.cwd = os.path.join(self.root, "cwd")
        self.runtime_dir = os.path.join(self.root, "xdg")
        for path in (self.home, self.cwd, self.runtime_dir):
            os.mkdir(path, 0o700)
        self.port = free_port() if debug else None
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
        d = xvfb.display
        found = []
        try:
            children = d.screen().root.query_tree().children
        except error.XError:
            return found
        for child in children:
            window = Window(xvfb, child.id)
            try:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
            except error.XError:
                continue
            wm_class = window.wm_class
            if wm_class and wm_class[-1] == b"Ravelune":
                found.append(window)
        return found

    def wait_windows(self, count, timeout=TIMEOUT):
        return wait_for(lambda: (lambda w: w if len(w) == count else None)(
            self.windows()), timeout, what="%d window(s)" % count)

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
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
        tree, todo = [], [self.process.pid]
        while todo:
            pid = todo.pop()
            tree.append(pid)
            todo.extend(children.get(pid, []))
        return tree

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
        url = "http://127.0.0.1:%d/json/list" % self.port
        try:
            with urllib.request.urlopen(url, timeout=5) as reply:
                return [t for t in json.load(reply) if t.get("type") == "page"]
        except OSError:
            return []

    def evaluate(self, expression, target=None):
        """Evaluates |expression| in a page and answers its value."""
        if target is None:
            target = wait_for(self.targets, what="a page target")[0]
        ws = websocket.create_connection(target["webSocketDebuggerUrl"],
                                         timeout=10, suppress_origin=True)
        try:
            ws.send(json.dumps({
                "id": 1, "method": "Runtime.evaluate",
                "params": {"expression": expression, "returnByValue": True}}))
            while True:
                reply = json.loads(ws.recv())
                if reply.get("id") == 1:
                    break
        finally:
            ws.close()
        result = reply.get("result", {}).get("result", {})
        return result.get("value")

    def wait_text(self, expected, timeout=TIMEOUT):
        """Waits until the first page's body text equals |expected|."""
        def text():
            try:
                return self.evaluate("document.body ? document.body.innerText"
                                     " : null")
            except (OSError, websocket.WebSocketException, AssertionError):
                return None
        return wait_for(lambda: text() == expected, timeout,
                        what="page text %r (have %r)" % (expected, text()))


class PageServer:
    """Serves pages from memory on loopback, optionally slowly, and records
    every request (beacons included)."""

    def __init__(self, pages, delay=0.0):
        handler_pages = dict(pages)
        wait = delay
        self.requests = requests = []

        class Handler(http.server.BaseHTTPRequestHandler):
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
                if wait:
                    time.sleep(wait)
                send_html(self, 200, body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      Handler)
        self.thread = threading.Thread(target=self.server.serve_forever,
                                       daemon=True)
        self.thread.start()

    def url(self, path):
        return "http://127.0.0.1:%d%s" % (self.server.server_address[1], path)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
