"""A private X server, and top-level windows read and closed the way a
window manager reads and closes them.

Run as a script, `x_server.py close WINDOW_ID` closes one window of the
X server $DISPLAY names (for shell scripts).
"""

import os
import subprocess
import sys

from Xlib import X, Xatom, display, error, protocol


class XServerError(Exception):
    pass


class Xvfb:
    """An Xvfb on a display number of its own choosing. |resources| are the
    X resources a desktop session would load (xrdb), such as Xft.dpi."""

    def __init__(self, size="1280x1024", resources=None):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             size + "x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.display = None
        try:
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            if not number:
                raise XServerError("Xvfb did not start")
            self.name = ":" + number
            self.display = display.Display(self.name)
            if resources:
                self.display.screen().root.change_property(
                    Xatom.RESOURCE_MANAGER, Xatom.STRING, 8,
                    resources.encode("utf-8"))
                self.display.sync()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self.display is not None:
            try:
                self.display.close()
            except (error.XError, error.ConnectionClosedError, OSError):
                pass
            self.display = None
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Window:
    """A top-level window on |xvfb| (anything with a Xlib |display| and a
    |name|)."""

    def __init__(self, xvfb, xid):
        self.xvfb = xvfb
        self.xid = xid
        self._window = xvfb.display.create_resource_object("window", xid)

    def _property(self, name, kind):
        d = self.xvfb.display
        # One request reads it whole: read in parts (get_full_property), a
        # property replaced by a shorter one in between fails with BadValue.
        try:
            reply = self._window.get_property(d.get_atom(name), kind, 0,
                                              1 << 24)
        except error.BadWindow:
            return None
        if reply is None or reply.format == 0:
            return None
        return bytes(reply.value)

    @property
    def net_wm_name(self):
        value = self._property("_NET_WM_NAME", X.AnyPropertyType)
        return None if value is None else value.decode("utf-8", "replace")

    @property
    def wm_name(self):
        value = self._property("WM_NAME", X.AnyPropertyType)
        return None if value is None else value.decode("utf-8", "replace")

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

    def image(self):
        """What the window shows: 32-bit pixels (blue, green, red, unused),
        row after row, |geometry().width| to a row."""
        size = self.geometry()
        return self._window.get_image(0, 0, size.width, size.height,
                                      X.ZPixmap, 0xffffffff).data

    def close(self):
        """Asks the window to close as a window manager's close button does:
        WM_DELETE_WINDOW."""
        send_close(self.xvfb.display, self._window)

    def __eq__(self, other):
        return isinstance(other, Window) and other.xid == self.xid

    def __hash__(self):
        return self.xid

    def __repr__(self):
        return "Window(0x%x, %r)" % (self.xid, self.caption)


def send_close(connection, window):
    protocols = connection.get_atom("WM_PROTOCOLS")
    delete = connection.get_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(
        window=window, client_type=protocols,
        data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=0)
    # A round trip, not a flush: an X server that finds a client gone drops
    # the requests it has not read yet, so a sender that quits right after
    # writing could lose the close on a busy machine.
    connection.sync()


def mapped_windows(xvfb, wanted=lambda window: True):
    """The mapped top-level windows |wanted| accepts, oldest first; windows
    that go away meanwhile are left out."""
    found = []
    try:
        children = xvfb.display.screen().root.query_tree().children
    except error.XError:
        return found
    for child in children:
        window = Window(xvfb, child.id)
        try:
            if child.get_attributes().map_state != X.IsViewable:
                continue
            if wanted(window):
                found.append(window)
        except error.XError:
            continue
    return found


def of_class(name):
    """A |wanted| for mapped_windows(): windows whose WM_CLASS class (its
    last part) is |name| (bytes)."""
    return lambda window: (window.wm_class or [None])[-1] == name


def is_shell_window(window):
    """Whether |window| is one of the shell's, dialogs included: its
    WM_CLASS class is the program's default."""
    return of_class(b"Ravelune")(window)


def main(argv):
    if len(argv) != 3 or argv[1] != "close":
        sys.exit("usage: x_server.py close WINDOW_ID")
    connection = display.Display()
    try:
        send_close(connection,
                   connection.create_resource_object("window",
                                                     int(argv[2], 0)))
    finally:
        connection.close()


if __name__ == "__main__":
    main(sys.argv)
