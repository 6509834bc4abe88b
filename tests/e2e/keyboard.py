"""Keys pressed as a user presses them, with xdotool (XTEST), into
whichever window has the input focus on the test's X server."""

from harness import wait_for
from xdotool import xdotool


def _xdotool(xvfb, *args):
    return xdotool(xvfb.name, *args)


def focused_window(xvfb):
    return int(_xdotool(xvfb, "getwindowfocus", "-f").strip())


def wait_focus(window):
    """Waits until |window| has the input focus."""
    wait_for(lambda: focused_window(window.xvfb) == window.xid,
             what="the input focus on %r" % (window,))


def give_focus(window):
    """Gives |window| the focus, as a click on it would."""
    _xdotool(window.xvfb, "windowfocus", "--sync", str(window.xid))
    wait_focus(window)


def press(xvfb, *keys):
    _xdotool(xvfb, "key", "--delay", "50", *keys)


def type_text(xvfb, text):
    _xdotool(xvfb, "type", "--delay", "20", text)
