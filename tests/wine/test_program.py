"""The MinGW build of the program under Wine: its window, caption, close and
sub-process exit, as X11 (what a user sees) and Win32 report them."""

import urllib.parse

import pytest

from waiting import wait_for
from wine_harness import (PROGRAM, TIMEOUT, MapWatch, program_windows,
                          wait_program_window)

# WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE
STYLE = 0x16CF0000
URL = "file:///data/index.html"
# Outside the BMP, right-to-left and accented.
TITLE = "Ravelune \U0001D11E \U0001F600 \u00b7 \u05e2\u05d1\u05e8\u05d9\u05ea " \
        "\u0627\u0644\u0639\u0631\u0628\u064a\u0629 \u00b7 \u00c7a va, Zo\u00eb?"


def utf16_units(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little")
            for i in range(0, len(data), 2)]


def close_and_wait(process, window):
    """Sends the window manager's delete message; answers the exit code."""
    window.close()
    process.communicate(timeout=TIMEOUT)
    return process.returncode


def test_started_without_switches_opens_the_default_window(wine, xvfb):
    with MapWatch(xvfb) as watch:
        process = wine.start(PROGRAM)
        window = wait_program_window(xvfb)
    assert window.xid in watch.mapped
    assert window.caption == "Ravelune"

    [browser] = wine.probe()
    assert hex(browser["style"]) == hex(STYLE)
    assert browser["visible"]
    assert browser["text"] == utf16_units("Ravelune")
    # Without a failed load no error page goes to the frame.
    assert browser["document"] is None
    # Wine's CW_USEDEFAULT: three quarters of the screen, at its top left.
    screen = xvfb.display.screen()
    assert browser["window_rect"] == [0, 0, screen.width_in_pixels * 3 // 4,
                                      screen.height_in_pixels * 3 // 4]
    # Without a window manager the X11 window is the client area.
    left, top, right, bottom = browser["client_rect"]
    geometry = window.geometry()
    assert (geometry.x, geometry.y, geometry.width, geometry.height) == (
        left, top, right - left, bottom - top)

    assert close_and_wait(process, window) == 0
    assert wine.probe() == []


@pytest.mark.parametrize("fragment, title", [
    ("#title=" + urllib.parse.quote(TITLE, safe=""), TITLE),
    # Not encoded: the text comes through GetCommandLineW's UTF-16.
    ("#title=" + TITLE, TITLE),
    ("#title=", ""),
], ids=["percent-encoded", "raw", "empty"])
def test_caption_is_the_page_title(wine, xvfb, fragment, title):
    process = wine.start(PROGRAM, "--url=" + URL + fragment)
    window = wait_program_window(xvfb)
    wait_for(lambda: window.net_wm_name == title, TIMEOUT,
             what="caption %r, have %r" % (title, window.net_wm_name))
    [browser] = wine.probe()
    assert browser["text"] == utf16_units(title)
    assert close_and_wait(process, window) == 0


def test_failed_load_shows_the_error_page_and_keeps_the_caption(wine, xvfb):
    failed_url = URL + "#error=-6"
    process = wine.start(PROGRAM, "--url=" + failed_url)
    window = wait_program_window(xvfb)
    # The runtime reports the failure after the window is up; the handler's
    # page then goes to the frame, which keeps it as its document.
    browser = wait_for(
        lambda: next((b for b in wine.probe() if b["document"]), None),
        TIMEOUT, what="the error page")
    document = "".join(map(chr, browser["document"]))
    assert failed_url in document
    assert "ERR_FILE_NOT_FOUND (-6)" in document
    assert window.caption == "Ravelune"
    assert browser["text"] == utf16_units("Ravelune")
    assert close_and_wait(process, window) == 0


def test_sub_process_ends_with_the_dispatch_code_and_no_window(wine, xvfb):
    with MapWatch(xvfb) as watch:
        code, _ = wine.run(PROGRAM, "--type=renderer", "--url=" + URL)
    assert code == 0
    assert watch.mapped == []
    assert program_windows(xvfb) == []


def test_a_drive_letter_names_a_path_not_a_scheme(wine, xvfb):
    process = wine.start(PROGRAM, "--url=C:\\app\\index.html")
    window = wait_program_window(xvfb)
    window.close()
    _, err = process.communicate(timeout=TIMEOUT)
    assert process.returncode == 0
    assert "not opened" not in err.decode("utf-8", "replace")
