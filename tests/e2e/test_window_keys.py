"""The keys of an app window act only when the page did not take them, as in
Chromium: each key with a page that lets it through (the effect happens)
and with one that calls preventDefault() on it (nothing happens, and the
page saw the key). A reload and Ctrl+W ask the page's leave-page prompt, so
"stay" keeps the typed text.

Run under a window manager, with keys pressed as a user presses them."""

import time

import pytest

import devtools
import page_probe
from harness import wait_for
from test_close import LEAVE_PAGE, UNSAVED, draft, only_window, type_draft

# Counts its loads in the tab's session and the keys it saw (a modifier's
# own keydown aside), and calls preventDefault() on every key once the test
# sets window.prevent.
PAGE = """<!DOCTYPE html><title>Keys</title><p>Keys</p><script>
sessionStorage.loads = Number(sessionStorage.loads || 0) + 1;
window.seen = 0;
addEventListener('keydown', (event) => {
  if (!['Control', 'Shift', 'Alt'].includes(event.key)) window.seen++;
  if (window.prevent) event.preventDefault();
});
</script>"""

ZOOM = "Math.round(devicePixelRatio * 100)"
LOADS = "Number(sessionStorage.loads)"
FULL_SCREEN = "innerWidth === screen.width && innerHeight === screen.height"
# How long a key that would act is given to show it, on a loaded machine.
SETTLE = 1.0


def pushed(page, screen, window):
    # Chromium's back and forward skip an entry a page added without the
    # user's gesture.
    page_probe.evaluate(page, "history.pushState(null, '', '#two')",
                        user_gesture=True)


def pushed_and_back(page, screen, window):
    pushed(page, screen, window)
    page_probe.evaluate(page, "new Promise((done) => {"
                        " addEventListener('popstate', done, {once: true});"
                        " history.back(); })")


def wheel_zoomed(page, screen, window):
    """Zooms in with Ctrl and the wheel, as the engine itself does."""
    screen.activate(window)
    screen._xdotool("mousemove", "--window", window.xid, 100, 100,
                    "keydown", "ctrl", "click", "4", "keyup", "ctrl")
    wait_for(lambda: read(page, ZOOM) not in (None, 100),
             what="Ctrl+wheel to zoom")


# The key, what to do first (keys pressed while the page lets them
# through, or a function of the page, the desktop and the window), what to
# read, and its value once the key acted.
CASES = {
    "ctrl+plus": ("ctrl+plus", (), ZOOM, 110),
    "ctrl+equal": ("ctrl+equal", (), ZOOM, 110),
    "ctrl+shift+equal": ("ctrl+shift+equal", (), ZOOM, 110),
    "ctrl+keypad_plus": ("ctrl+KP_Add", (), ZOOM, 110),
    "ctrl+plus_from_110": ("ctrl+plus", ("ctrl+plus",), ZOOM, 125),
    "ctrl+minus": ("ctrl+minus", (), ZOOM, 90),
    "ctrl+minus_from_90": ("ctrl+minus", ("ctrl+minus",), ZOOM, 80),
    "ctrl+0": ("ctrl+0", ("ctrl+plus",), ZOOM, 100),
    "ctrl+0_after_ctrl_wheel": ("ctrl+0", wheel_zoomed, ZOOM, 100),
    "F5": ("F5", (), LOADS, 2),
    "ctrl+r": ("ctrl+r", (), LOADS, 2),
    "ctrl+shift+r": ("ctrl+shift+r", (), LOADS, 2),
    "shift+F5": ("shift+F5", (), LOADS, 2),
    "alt+Left": ("alt+Left", pushed, "location.hash", ""),
    "alt+Right": ("alt+Right", pushed_and_back, "location.hash", "#two"),
    "F11": ("F11", (), FULL_SCREEN, True),
    "F11_again": ("F11", ("F11",), FULL_SCREEN, False),
}


def read(page, expression):
    """|expression|'s value, or None while a reload replaces the page."""
    try:
        return page_probe.evaluate(page, expression)
    except (AssertionError,) + devtools.FAILURES:
        return None


@pytest.mark.parametrize("prevented", [False, True],
                         ids=["let_through", "prevented"])
@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_key_acts_unless_the_page_took_it(launch, pages, screen, case,
                                          prevented):
    key, before, expression, acted = case
    shell = launch("--url=" + pages({"/": PAGE}).url("/"))
    window = only_window(shell, screen, "Keys")
    page = page_probe.page_titled(shell, "Keys")
    if callable(before):
        before(page, screen, window)
    for setup_key in before if not callable(before) else ():
        seen = page_probe.evaluate(page, "seen")
        screen.key(window, setup_key)
        wait_for(lambda: read(page, "seen") == seen + 1,
                 what="the page to see %s" % setup_key)
    time.sleep(SETTLE)
    start = page_probe.evaluate(page, expression)
    assert start != acted

    if prevented:
        page_probe.evaluate(page, "window.prevent = true")
    seen = page_probe.evaluate(page, "seen")
    screen.key(window, key)
    if not prevented:
        wait_for(lambda: read(page, expression) == acted,
                 what="%s to act (have %r)" % (key, read(page, expression)))
        return
    wait_for(lambda: page_probe.evaluate(page, "seen") == seen + 1,
             what="the page to see %s" % key)
    time.sleep(SETTLE)
    assert page_probe.evaluate(page, expression) == start
    assert shell.is_running()


@pytest.mark.parametrize("prevented", [False, True],
                         ids=["let_through", "prevented"])
def test_ctrl_w_closes_unless_the_page_took_it(launch, pages, screen,
                                               prevented):
    shell = launch("--url=" + pages({"/": PAGE}).url("/"))
    window = only_window(shell, screen, "Keys")
    page = page_probe.page_titled(shell, "Keys")
    page_probe.evaluate(page, "window.prevent = %s" % str(prevented).lower())
    screen.key(window, "ctrl+w")
    if not prevented:
        assert shell.wait_exit() == 0
        assert screen.browser_windows() == []
        return
    wait_for(lambda: page_probe.evaluate(page, "seen") == 1,
             what="the page to see ctrl+w")
    time.sleep(SETTLE)
    assert shell.is_running()
    assert screen.browser_windows() == [window]


@pytest.mark.parametrize("key", ["F5", "ctrl+r", "ctrl+w"])
def test_stay_in_the_leave_page_prompt_keeps_the_text(launch, pages, screen,
                                                      key):
    server = pages({"/": UNSAVED})
    shell = launch("--url=" + server.url("/"))
    window = only_window(shell, screen, "Unsaved")
    type_draft(shell, screen, window, "words not saved yet")
    shell.evaluate("window.mark = 'this document'")

    screen.key(window, key)
    screen.key(screen.wait_dialog(LEAVE_PAGE), "Escape")
    screen.wait_no_dialog()
    time.sleep(SETTLE)
    assert shell.is_running()
    assert screen.browser_windows() == [window]
    assert draft(shell) == "words not saved yet"
    assert shell.evaluate("window.mark") == "this document"

    # Asked again, Return takes the default button, which leaves.
    screen.key(window, key)
    screen.key(screen.wait_dialog(LEAVE_PAGE), "Return")
    if key == "ctrl+w":
        assert shell.wait_exit() == 0
    else:
        # The new document's field, once it is there, is empty.
        wait_for(lambda: read_mark(shell) is None and
                 read_draft(shell) is not None,
                 what="the reload to replace the document")
        assert draft(shell) == ""


def read_draft(shell):
    """The text field's text; None while the document has none."""
    try:
        return shell.evaluate(
            "document.getElementById('draft')?.value ?? null")
    except (AssertionError,) + devtools.FAILURES:
        return None


def read_mark(shell):
    try:
        return shell.evaluate("window.mark ?? null")
    except (AssertionError,) + devtools.FAILURES:
        return "unreadable"


def devtools_windows(screen, window):
    return [w for w in screen.browser_windows() if w != window]


@pytest.mark.parametrize("prevented", [False, True],
                         ids=["let_through", "prevented"])
def test_devtools_open_and_close_in_a_window_the_run_counts(
        launch, pages, screen, prevented):
    shell = launch("--url=" + pages({"/": PAGE}).url("/"))
    window = only_window(shell, screen, "Keys")
    page = page_probe.page_titled(shell, "Keys")
    if prevented:
        page_probe.evaluate(page, "window.prevent = true")
        for key in ("F12", "ctrl+shift+i"):
            seen = page_probe.evaluate(page, "seen")
            screen.key(window, key)
            wait_for(lambda: page_probe.evaluate(page, "seen") == seen + 1,
                     what="the page to see %s" % key)
        time.sleep(SETTLE)
        assert devtools_windows(screen, window) == []
        return

    for key in ("F12", "ctrl+shift+i"):
        screen.key(window, key)
        tools = wait_for(lambda: devtools_windows(screen, window),
                         what="the DevTools window")[0]
        wait_for(lambda: tools.caption.startswith("DevTools"),
                 what="DevTools in it (caption %r)" % tools.caption)
        screen.key(window, key)
        wait_for(lambda: devtools_windows(screen, window) == [],
                 what="the DevTools window to close")
        assert shell.is_running()

    # They go with their page, and the run ends once both have closed.
    screen.key(window, "F12")
    wait_for(lambda: devtools_windows(screen, window),
             what="the DevTools window")
    screen.key(window, "ctrl+w")
    assert shell.wait_exit() == 0
    assert screen.browser_windows() == []
    assert shell.written_files() == []


def test_zoom_is_each_windows_own(launch, pages, screen):
    shell = launch("--url=" + pages({"/": PAGE}).url("/"))
    window = only_window(shell, screen, "Keys")
    page = page_probe.page_titled(shell, "Keys")
    page_probe.evaluate(page, "open(location.href, '', 'width=400')"
                        "; undefined", user_gesture=True)
    wait_for(lambda: len(screen.browser_windows()) == 2,
             what="the second window on the same address")
    screen.key(window, "ctrl+plus")
    wait_for(lambda: read(page, ZOOM) == 110, what="the zoom")
    time.sleep(SETTLE)
    others = [t for t in shell.targets() if t["id"] != page["id"]]
    assert [page_probe.evaluate(t, ZOOM) for t in others] == [100]
