"""A scaled screen, set as a desktop sets it (Xft.dpi in the X resources,
GDK_SCALE or QT_SCALE_FACTOR): the page sees and is drawn at the scale
Chromium uses on the same display, and the window, frame and all, opens
inside the screen."""

import pytest
from Xlib import Xatom

import desktop
import harness
import x_server
from harness import wait_for

# A box of known size in CSS pixels in the top left corner.
PAGE = """<title>Scaled</title><body style="margin: 0">
<div style="width: 200px; height: 100px; background: rgb(255, 0, 0)">
</div>"""
DPI_192 = "Xft.dpi:\t192\n"


@pytest.fixture
def scaled_screen(request):
    size, resources = request.param
    xvfb = x_server.Xvfb(size, resources)
    manager = desktop.Desktop(xvfb)
    yield manager
    manager.stop()
    xvfb.stop()


def red_run(image, width, x, y, dx, dy):
    """How many pure red pixels follow one another from (x, y) of a 32-bit
    image |width| pixels wide."""
    count = 0
    while x < width and (y * width + x) * 4 < len(image):
        offset = (y * width + x) * 4
        blue, green, red = image[offset:offset + 3]
        if not (red > 240 and green < 16 and blue < 16):
            break
        count += 1
        x, y = x + dx, y + dy
    return count


def is_maximized(xvfb, window):
    d = xvfb.display
    reply = window._window.get_full_property(
        d.intern_atom("_NET_WM_STATE"), Xatom.ATOM)
    states = set(reply.value) if reply else set()
    return {d.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT"),
            d.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ")} <= states


def frame_of(xvfb, window):
    """The window manager's frame around |window|: its ancestor below the
    root."""
    root = xvfb.display.screen().root
    current = window._window
    while True:
        parent = current.query_tree().parent
        if parent.id == root.id:
            return current
        current = parent


# Chromium on the same displays: a scale of 2 from each setting alone, and
# the two multiplied.
@pytest.mark.parametrize("scaled_screen, env, ratio, maximized", [
    (("2560x1600", DPI_192), {}, 2, False),
    # The default size would reach past this screen at 2x.
    (("1920x1080", DPI_192), {}, 2, True),
    (("1920x1080", None), {"GDK_SCALE": "2"}, 2, True),
    (("1920x1080", None), {"QT_SCALE_FACTOR": "2"}, 2, True),
    (("2560x1600", DPI_192), {"GDK_SCALE": "2"}, 4, True),
], indirect=["scaled_screen"],
    ids=["xft-large", "xft-small", "gdk", "qt", "xft-and-gdk"])
def test_the_page_is_drawn_at_the_screens_scale(scaled_screen, pages, env,
                                                ratio, maximized):
    xvfb = scaled_screen.xvfb
    shell = harness.Shell(xvfb, ["--url=" + pages({"/": PAGE}).url("/")],
                          env=env)
    try:
        window = wait_for(
            lambda: next(iter(scaled_screen.browser_windows()), None),
            what="the shell's window")
        shell.wait_caption(window, "Scaled")
        assert shell.evaluate("devicePixelRatio") == ratio
        geometry = window.geometry()
        assert is_maximized(xvfb, window) == maximized
        if not maximized:
            assert (geometry.width, geometry.height) == (1024 * ratio,
                                                         768 * ratio)
        # The whole window, frame and caption too, lies on the screen.
        screen = xvfb.display.screen()
        frame = frame_of(xvfb, window)
        size = frame.get_geometry()
        at = screen.root.translate_coords(frame, 0, 0)
        assert at.x >= 0 and at.x + size.width <= screen.width_in_pixels
        assert at.y >= 0 and at.y + size.height <= screen.height_in_pixels

        def box():
            image = window.image()
            return (red_run(image, geometry.width, 0, 0, 1, 0),
                    red_run(image, geometry.width, 0, 0, 0, 1))
        wait_for(lambda: box() == (200 * ratio, 100 * ratio),
                 what="a %dx%d box (have %r)"
                 % (200 * ratio, 100 * ratio, box()))
        window.close()
        assert shell.wait_exit() == 0
    finally:
        shell.cleanup()
