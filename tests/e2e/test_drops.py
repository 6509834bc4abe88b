"""Files dragged from another program and dropped on a page, with a real
XDND drag as a file manager makes it.

A page that takes drops (preventDefault on dragover and drop) gets the
file, its name and its text. On any other page the engine's default
applies, as in Chromium: the dropped file opens in a new window, so the
app, with whatever the user typed in it, stays and is never asked to
leave. That window is a browser like a pop-up: it counts for the end of
the run. A file outside the app's folder is still never read into a
page: its window shows the error page."""

import os
import shutil
import tempfile
import urllib.parse

import pytest

import devtools
import page_probe
import xdnd_source
from harness import wait_for, write_files

APP = {
    "plain.html": "<title>Plain</title><p>The app</p><textarea id=notes>"
                  "</textarea>",
    # Asks before leaving, as an app with unsaved work does.
    "guarded.html": "<title>Guarded</title><textarea id=notes></textarea>"
                    "<script>addEventListener('beforeunload', (e) => {"
                    " e.preventDefault(); e.returnValue = ''; });</script>",
    "takes_drops.html": """<title>Takes drops</title><p id=got>nothing</p>
<script>
addEventListener('dragover', (e) => e.preventDefault());
addEventListener('drop', async (e) => {
  e.preventDefault();
  const file = e.dataTransfer.files[0];
  document.getElementById('got').textContent =
      file.name + ': ' + await file.text();
  document.title = 'Got it';
});
</script>""",
    "inside.txt": "Text inside the app",
}
OUTSIDE_TEXT = "Text outside the app"
# A name a file manager has to encode in the dragged address.
OUTSIDE_NAME = "dropped \u00e9.txt"


@pytest.fixture
def folders():
    root = tempfile.mkdtemp(prefix="ravelune-drops-")
    app = os.path.join(root, "app")
    write_files(app, APP)
    write_files(root, {"outside/" + OUTSIDE_NAME: OUTSIDE_TEXT})
    yield app, os.path.join(root, "outside", OUTSIDE_NAME)
    shutil.rmtree(root, ignore_errors=True)


def open_app(launch, screen, app, page, title):
    shell = launch("--url=file://" + os.path.join(app, page))
    window = wait_for(lambda: next(iter(screen.browser_windows()), None),
                      what="the shell's window")
    shell.wait_caption(window, title)
    return shell, window


def drop(screen, window, path):
    """Drags |path| onto the middle of |window|'s page and lets go."""
    geometry = window.geometry()
    root = screen.xvfb.display.screen().root
    at = root.translate_coords(window._window, geometry.width // 2,
                               geometry.height // 2)
    result = xdnd_source.drag_files(screen.xvfb.name, [path], at.x, at.y)
    assert result.accepted and result.requested


def body_text(target):
    return page_probe.evaluate(
        target, "document.body ? document.body.innerText : ''")


def settled_text(target):
    """The page's text, or None while its document is still being
    replaced."""
    try:
        return body_text(target)
    except (AssertionError, KeyError) + devtools.FAILURES:
        return None


def file_window(shell, screen, app_window, path):
    """The window the dropped file at |path| opened in, and its page."""
    window = wait_for(lambda: next(
        (w for w in screen.browser_windows() if w != app_window), None),
        what="the dropped file's window")
    target = wait_for(lambda: next(
        (t for t in shell.targets()
         if t["url"] == "file://" + urllib.parse.quote(path)), None),
        what="the file's page")
    return window, target


@pytest.mark.parametrize("where, shown", [
    ("inside", (APP["inside.txt"],)),
    # The file is refused: the window shows why, not the file. From Qt
    # WebEngine 6.8 on, the refusal comes as a denied access.
    ("outside", ("ERR_BLOCKED_BY_CLIENT", "ERR_ACCESS_DENIED")),
])
def test_an_unhandled_drop_opens_the_file_beside_the_app(
        launch, screen, folders, where, shown):
    app, outside = folders
    path = os.path.join(app, "inside.txt") if where == "inside" else outside
    shell, window = open_app(launch, screen, app, "plain.html", "Plain")
    drop(screen, window, path)
    opened, target = file_window(shell, screen, window, path)
    wait_for(lambda: any(text in (settled_text(target) or "")
                         for text in shown),
             what="one of %r in the file's window" % (shown,))
    for page in shell.targets():
        assert OUTSIDE_TEXT not in body_text(page)
    app_page = page_probe.page_titled(shell, "Plain")
    assert app_page["url"] == "file://" + os.path.join(app, "plain.html")
    assert window.caption == "Plain"
    # The file's window counts for the end of the run like a pop-up.
    window.close()
    wait_for(lambda: screen.browser_windows() == [opened],
             what="only the file's window")
    assert shell.is_running()
    opened.close()
    assert shell.wait_exit() == 0


def test_a_drop_never_asks_the_app_to_leave(launch, screen, folders):
    app, outside = folders
    shell, window = open_app(launch, screen, app, "guarded.html", "Guarded")
    # Typing gives the page the user's activation, which the leave-page
    # prompt needs.
    notes = page_probe.page_titled(shell, "Guarded")
    screen.click_until(window, 20, 20, lambda: page_probe.evaluate(
        notes, "document.activeElement.id == 'notes'"),
        what="the click to reach the notes")
    screen.type(window, "unsaved work")
    drop(screen, window, outside)
    file_window(shell, screen, window, outside)
    assert not screen.dialogs()
    assert page_probe.evaluate(
        notes, "document.getElementById('notes').value") == "unsaved work"


def test_a_page_that_takes_drops_gets_the_file(launch, screen, folders):
    app, outside = folders
    shell, window = open_app(launch, screen, app, "takes_drops.html",
                             "Takes drops")
    drop(screen, window, outside)
    # Dropping is the user's grant to read that one file, as in Chromium.
    shell.wait_caption(window, "Got it")
    page = page_probe.page_titled(shell, "Got it")
    got = page_probe.evaluate(page,
                              "document.getElementById('got').textContent")
    assert got == OUTSIDE_NAME + ": " + OUTSIDE_TEXT
    assert screen.browser_windows() == [window]
    window.close()
    assert shell.wait_exit() == 0
