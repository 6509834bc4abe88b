"""Where pop-ups open on a bare X server: where the page asked, with the
position marked as the program's own so that a window manager keeps it, or,
when the page gave none, wherever the window manager would put them."""

import json

import pytest

from harness import wait_for

# WM_NORMAL_HINTS flags: a position chosen by the user or by the program.
POSITION_GIVEN = 0x1 | 0x4


def position(window):
    geometry = window.geometry()
    return geometry.x, geometry.y


def size(window):
    geometry = window.geometry()
    return geometry.width, geometry.height


@pytest.mark.parametrize("features, place, extent", [
    ("left=40,top=50,width=300,height=200", (40, 50), (300, 200)),
    ("left=600,top=400,width=320,height=240", (600, 400), (320, 240)),
    # No position: nothing tells the window manager where it should go.
    ("width=300,height=200", None, (300, 200)),
    ("", None, None),
], ids=["position-and-size", "far-position", "size-only", "no-features"])
def test_popup_goes_where_the_page_asked(launch, pages, features, place,
                                         extent):
    server = pages({
        "/opener": "<title>Opener</title><script>window.open('/popup', '', "
                   "%s)</script>" % json.dumps(features),
        "/popup": "<title>Popup</title>",
    })
    shell = launch("--url=" + server.url("/opener"),
                   "--disable-popup-blocking")
    windows = shell.wait_windows(2)
    popup = wait_for(lambda: next(
        (w for w in windows if w.caption == "Popup"), None),
        what="the pop-up's caption")
    hints = popup._window.get_wm_normal_hints()
    position_given = bool(hints and hints.flags & POSITION_GIVEN)
    assert position_given == (place is not None)
    if place is not None:
        wait_for(lambda: position(popup) == place,
                 what="the pop-up at %r" % (place,))
    if extent is not None:
        wait_for(lambda: size(popup) == extent,
                 what="the pop-up sized %r" % (extent,))
    for window in windows:
        window.close()
    assert shell.wait_exit() == 0
