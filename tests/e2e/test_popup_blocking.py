"""A page opens a window only when the user asks for it, as in Chromium: one
window per click however many the page asks for, none without a click, and
the page gets null for each refused one. Chromium's --disable-popup-blocking
lifts the rule."""

import pytest

from waiting import wait_count

POPUP = "<title>Popup</title>"

# The page asks for 50 windows on one click (the first click only, so that
# a click repeated while the page came up asks for no more) and shows in
# its title how many it got.
FIFTY_ON_A_CLICK = (
    "<title>Opener</title><button id=b style='position:fixed; left:0; top:0;"
    " width:100%; height:100%'>Open</button><script>"
    "let clicked = false;"
    "b.onclick = () => { if (clicked) return; clicked = true; let got = 0;"
    " for (let i = 0; i < 50; i++)"
    "  if (window.open('/popup?' + i, '_blank', 'width=300,height=200'))"
    "   got++;"
    " document.title = 'opened ' + got; };</script>")

# Every way a page opens a window, as it loads: window.open (whose answer
# the title shows), a link with a target clicked by script, a form with a
# target submitted by script. A click of the user's then asks for one more.
THREE_ON_LOAD = (
    "<title>Opener</title><a id=a href='/link' target=_blank>link</a>"
    "<form id=f action='/form' target=_blank></form>"
    "<button id=b style='position:fixed; left:0; top:0; width:100%;"
    " height:100%'>Open</button><script>"
    "const opened = window.open('/popup', '_blank', 'width=300,height=200');"
    "a.click(); f.submit();"
    "document.title = opened === null ? 'got null' : 'got a window';"
    "let clicked = false;"
    "b.onclick = () => { if (clicked) return; clicked = true;"
    " window.open('/asked', '_blank', 'width=300,height=200');"
    " document.title = 'asked'; };</script>")


def browser_windows(screen, count):
    """The shell's |count| windows under the window manager, oldest first."""
    return wait_count(screen.browser_windows, count, what="window(s)")


def served_paths(server, prefix):
    return [path for method, path in server.requests
            if path.startswith(prefix)]


@pytest.mark.parametrize("close_first", ["opener", "popup"])
def test_one_click_opens_one_window_and_the_page_gets_null_for_the_rest(
        launch, pages, screen, close_first):
    server = pages({"/opener": FIFTY_ON_A_CLICK, "/popup?0": POPUP})
    shell = launch("--url=" + server.url("/opener"))
    opener = browser_windows(screen, 1)[0]
    shell.wait_caption(opener, "Opener")
    screen.click_until(opener, 150, 150,
                       lambda: opener.caption.startswith("opened"),
                       what="the click to reach the page")
    assert opener.caption == "opened 1"
    windows = browser_windows(screen, 2)
    popup = next(w for w in windows if w != opener)
    # The client made the window it heard of, and captions it.
    shell.wait_caption(popup, "Popup")
    assert served_paths(server, "/popup") == ["/popup?0"]
    # The run goes on while either window is open, and ends with the last.
    first, last = (opener, popup) if close_first == "opener" else (
        popup, opener)
    first.close()
    assert browser_windows(screen, 1) == [last]
    assert shell.is_running()
    last.close()
    assert shell.wait_exit() == 0
    assert served_paths(server, "/popup") == ["/popup?0"]


def test_no_window_opens_without_a_click(launch, pages, screen):
    server = pages({"/opener": THREE_ON_LOAD, "/asked": POPUP})
    shell = launch("--url=" + server.url("/opener"))
    opener = browser_windows(screen, 1)[0]
    shell.wait_caption(opener, "got null")
    # A window the user asks for comes after any the page asked for before.
    screen.click_until(opener, 150, 150, lambda: opener.caption == "asked",
                       what="the click to reach the page")
    windows = browser_windows(screen, 2)
    popup = next(w for w in windows if w != opener)
    shell.wait_caption(popup, "Popup")
    assert [path for method, path in server.requests
            if path != "/favicon.ico"] == ["/opener", "/asked"]
    popup.close()
    opener.close()
    assert shell.wait_exit() == 0


def test_disable_popup_blocking_lets_a_page_open_windows_as_it_loads(
        launch, pages, screen):
    server = pages({"/opener": THREE_ON_LOAD, "/popup": POPUP,
                    "/link": POPUP, "/form?": POPUP})
    shell = launch("--url=" + server.url("/opener"),
                   "--disable-popup-blocking")
    windows = browser_windows(screen, 4)
    opener = windows[0]
    shell.wait_caption(opener, "got a window")
    for popup in windows[1:]:
        shell.wait_caption(popup, "Popup")
    for window in windows:
        window.close()
    assert shell.wait_exit() == 0
