"""Full screen as a page asks for it, on a desktop with a window manager
(on a bare X server a window cannot go full screen): the window fills the
screen, and Escape or the page gives it back its place and size."""

import pytest

import page_probe
from harness import wait_for

PAGE = "<!DOCTYPE html><title>Page</title><div id='box'>box</div>"


def placement(xvfb, window):
    """Where the window's inside is on the screen, and its size."""
    root = xvfb.display.screen().root
    origin = root.translate_coords(window._window, 0, 0)
    geometry = window.geometry()
    return origin.x, origin.y, geometry.width, geometry.height


@pytest.mark.parametrize("leave", ["escape", "exitFullscreen"])
def test_full_screen_fills_the_screen_and_gives_the_window_back(
        launch, pages, xvfb, screen, leave):
    shell = launch("--url=" + pages({"/": PAGE}).url("/"))
    window = wait_for(lambda: next(iter(screen.browser_windows()), None),
                      what="the window")
    shell.wait_caption(window, "Page")
    page = page_probe.page_titled(shell, "Page")
    before = placement(xvfb, window)
    whole_screen = (0, 0, xvfb.display.screen().width_in_pixels,
                    xvfb.display.screen().height_in_pixels)
    assert before != whole_screen

    assert page_probe.evaluate(page, "document.fullscreenEnabled") is True
    assert page_probe.evaluate(
        page, "document.getElementById('box').requestFullscreen()"
        ".then(() => 'entered', (e) => e.name)", user_gesture=True) == "entered"
    wait_for(lambda: placement(xvfb, window) == whole_screen,
             what="the window to fill the screen")
    # The element fills the window.
    wait_for(lambda: page_probe.evaluate(
        page, "(() => { const r = document.fullscreenElement"
        ".getBoundingClientRect(); return r.width === innerWidth &&"
        " r.height === innerHeight && innerWidth === screen.width; })()"),
        what="the element to fill the screen")

    if leave == "escape":
        screen.key(window, "Escape")
    else:
        page_probe.evaluate(page, "document.exitFullscreen()")
    wait_for(lambda: page_probe.evaluate(
        page, "document.fullscreenElement === null"), what="full screen to end")
    wait_for(lambda: placement(xvfb, window) == before,
             what="the window's old place and size")
    assert shell.is_running()
    window.close()
    assert shell.wait_exit() == 0
