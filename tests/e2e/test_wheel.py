"""A wheel notch scrolls a page as far as in `chromium --app` on the same
display, and the page reads the same WheelEvent deltas."""

import tempfile
import time

import pytest

import chromium_app
import harness
import page_probe
from waiting import wait_for
from xdotool import xdotool

pytestmark = pytest.mark.skipif(
    not chromium_app.BINARY, reason="chromium is not installed: nothing to "
    "hold the wheel against (apt-get install chromium)")

PAGE = ("<!DOCTYPE html><title>Tall</title><body style='margin:0'>"
        "<div style='width:20000px;height:20000px'></div><script>"
        "window.wheels = []; addEventListener('wheel', (e) =>"
        " wheels.push([e.deltaX, e.deltaY, e.deltaMode]));</script>")

# xdotool's button: down, up (from further down), right, left.
NOTCHES = {"down": (5, 0), "up": (4, 3000), "right": (7, 0), "left": (6, 3000)}


def after_notch(xvfb, window, target, button, start):
    """Where the page has scrolled to once one notch of |button| is over,
    from (|start|, |start|), and the wheel events it read."""
    page_probe.evaluate(target, "scrollTo(%d, %d); wheels = []; 0"
                        % (start, start))
    xdotool(xvfb.name, "mousemove", "--window", window.xid, 200, 200)
    wait_for(lambda: page_probe.evaluate(target, "scrollY") == start,
             what="the page at its start")
    xdotool(xvfb.name, "click", button)
    state = "[scrollX, scrollY, wheels]"
    last = [None]

    def settled():
        # The scroll is animated, as in Chromium on Linux.
        now = page_probe.evaluate(target, state)
        done = now == last[0] and now[2]
        last[0] = now
        return done
    wait_for(settled, interval=0.5, what="the scroll to end")
    return last[0]


@pytest.mark.parametrize("notch", sorted(NOTCHES))
def test_a_notch_scrolls_and_reads_as_in_chromium(launch, xvfb, notch):
    root = tempfile.mkdtemp(prefix="ravelune-wheel-")
    harness.write_files(root, {"index.html": PAGE})
    url = "file://%s/index.html" % root
    button, start = NOTCHES[notch]
    with chromium_app.ChromiumApp(xvfb, url) as chromium:
        window = chromium.window()
        target = chromium.page()
        # Its first input goes to a page that is drawn.
        time.sleep(1)
        expected = after_notch(xvfb, window, target, button, start)
    shell = launch("--url=" + url)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Tall")
    target = page_probe.page_titled(shell, "Tall")
    # As for chromium above: the first input goes to a page that is drawn
    # (on 6.8 and 6.10 a notch right after the first load reaches the page's
    # listeners but scrolls nothing).
    time.sleep(1)
    got = after_notch(xvfb, window, target, button, start)
    assert got == expected
    assert got[:2] != [start, start], "the notch scrolled nothing"
    window.close()
    assert shell.wait_exit() == 0
