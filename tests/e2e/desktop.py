"""A window manager on the private Xvfb, and a user's keyboard and mouse.

Openbox manages the windows as a desktop would (frames, focus, dialogs kept
above the window they belong to); xdotool types, clicks and presses keys as
a user would.
"""

import os
import shutil
import subprocess
import tempfile

from Xlib import X, Xatom, error

from harness import wait_for
from x_server import Window, is_shell_window
from xdotool import xdotool


class Desktop:
    def __init__(self, xvfb):
        self.xvfb = xvfb
        self.home = tempfile.mkdtemp(prefix="ravelune-desktop-")
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                    "HOME": self.home, "DISPLAY": xvfb.name}
        self.process = subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        root = xvfb.display.screen().root
        check = xvfb.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_for(lambda: root.get_full_property(check, X.AnyPropertyType),
                 what="the window manager")

    def stop(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)

    # Windows -------------------------------------------------------------

    def client_windows(self):
        """The shell's managed windows (dialogs included), oldest first."""
        d = self.xvfb.display
        root = d.screen().root
        try:
            reply = root.get_full_property(
                d.intern_atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        except error.XError:
            return []
        found = []
        for xid in (reply.value if reply else []):
            window = Window(self.xvfb, xid)
            if is_shell_window(window):
                found.append(window)
        return found

    def is_dialog(self, window):
        try:
            return window._window.get_wm_transient_for() is not None
        except error.XError:
            return False

    def browser_windows(self):
        return [w for w in self.client_windows() if not self.is_dialog(w)]

    def dialogs(self):
        return [w for w in self.client_windows() if self.is_dialog(w)]

    def wait_dialog(self, caption):
        return wait_for(lambda: next((w for w in self.dialogs()
                                      if w.caption == caption), None),
                        what="a dialog captioned %r (have %r)"
                        % (caption, self.dialogs()))

    def wait_no_dialog(self):
        wait_for(lambda: not self.dialogs(), what="the dialogs to go")

    # Input -----------------------------------------------------------------

    def _xdotool(self, *args):
        xdotool(self.xvfb.name, *args, env=self.env)

    def activate(self, window):
        self._xdotool("windowactivate", "--sync", window.xid)

    def click(self, window, x, y, button=1):
        self.activate(window)
        self._xdotool("mousemove", "--window", window.xid, x, y, "click",
                      button)

    def click_until(self, window, x, y, reached, what):
        """Clicks |window| at (x, y) until |reached| answers true, a second
        apart: a click just after the window came up is lost before the
        engine has drawn the page, and the user clicks again."""
        def clicked():
            if reached():
                return True
            self.click(window, x, y)
            return False
        wait_for(clicked, interval=1.0, what=what)

    def type(self, window, text):
        self.activate(window)
        self._xdotool("type", "--delay", 20, text)

    def key(self, window, *keys):
        self.activate(window)
        self._xdotool("key", *keys)

    def close(self, window):
        """The window manager's close key, pressed on |window|."""
        self.key(window, "alt+F4")
