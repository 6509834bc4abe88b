"""A Wayland desktop session for the tests: weston on its headless back end
with the XWayland server it starts for X11 programs, in a private runtime
directory.

Weston's X window manager puts each X11 window in a frame of its own, so
the shell's windows are found one level below the root's children."""

import os
import re
import shutil
import subprocess
import tempfile

from Xlib import X, display, error

import harness
import processes
import x_server
from harness import wait_for
from waiting import wait_count

SOCKET = "ravelune-wayland"
# Where X servers put their sockets; a booted system makes it, a bare root
# may lack it, and weston 14 then crashes instead of saying so.
X11_SOCKETS = "/tmp/.X11-unix"


class WestonSession:
    def __init__(self):
        if not os.path.isdir(X11_SOCKETS):
            os.mkdir(X11_SOCKETS)
            os.chmod(X11_SOCKETS, 0o1777)
        self.root = tempfile.mkdtemp(prefix="ravelune-wayland-")
        self.runtime_dir = os.path.join(self.root, "xdg")
        home = os.path.join(self.root, "home")
        for path in (self.runtime_dir, home):
            os.mkdir(path)
            os.chmod(path, 0o700)
        self.log = os.path.join(self.root, "weston.log")
        self.output = os.path.join(self.root, "weston.out")
        self.display = None
        with open(self.output, "wb") as output:
            self.process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--xwayland",
                 "--socket=" + SOCKET, "--log=" + self.log, "--no-config",
                 "--idle-time=0"],
                env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                     "HOME": home, "XDG_RUNTIME_DIR": self.runtime_dir},
                stdin=subprocess.DEVNULL, stdout=output, stderr=output,
                start_new_session=True)
        try:
            self.name = wait_for(self._x_display, what="weston's X server")
            # The first X client makes weston start XWayland.
            self.display = display.Display(self.name)
        except BaseException:
            self.stop()
            raise

    def _x_display(self):
        if self.process.poll() is not None:
            raise AssertionError("weston ended with %d:\n%s"
                                 % (self.process.returncode, self.report()))
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                found = re.search(r"xserver listening on display (:\d+)",
                                  f.read())
        except OSError:
            return None
        return found and found.group(1)

    @property
    def environment(self):
        """What a Wayland desktop gives the programs it starts."""
        return {"XDG_RUNTIME_DIR": self.runtime_dir,
                "WAYLAND_DISPLAY": SOCKET,
                "XDG_SESSION_TYPE": "wayland",
                "DISPLAY": self.name}

    def report(self):
        """Weston's log and the output of what it started (XWayland's)."""
        text = []
        for path in (self.log, self.output):
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text.append(f.read()[-4000:])
            except OSError:
                pass
        return "\n".join(text)

    def x_server_alive(self):
        try:
            self.display.get_input_focus()
            return True
        except (error.ConnectionClosedError, OSError):
            return False

    def shell_windows(self):
        """The shell's mapped top-level windows, in or outside frames."""
        found = []
        try:
            tops = self.display.screen().root.query_tree().children
        except error.XError:
            return found
        for top in tops:
            try:
                candidates = [top] + list(top.query_tree().children)
            except error.XError:
                continue
            for candidate in candidates:
                window = x_server.Window(self, candidate.id)
                try:
                    if candidate.get_attributes().map_state != X.IsViewable:
                        continue
                except error.XError:
                    continue
                if x_server.is_shell_window(window):
                    found.append(window)
        return found

    def wait_shell_windows(self, count):
        return wait_count(self.shell_windows, count, what="shell window(s)")

    def stop(self):
        """Ends weston and everything it started (XWayland, its clients),
        which weston 14 puts in process groups of their own."""
        if self.display is not None:
            try:
                self.display.close()
            except (error.ConnectionClosedError, OSError):
                pass
        # With their start times, so that a pid taken over by another
        # process meanwhile is never mistaken for one of these.
        started = processes.start_times(
            processes.descendants([self.process.pid])[1:])
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=harness.TIMEOUT)
            except subprocess.TimeoutExpired:
                pass
        if self.process.poll() is None:
            self.process.kill()
        processes.kill_all(processes.still_running(started))
        self.process.wait()
        shutil.rmtree(self.root, ignore_errors=True)
