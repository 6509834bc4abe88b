"""The shell on a Wayland desktop: in weston's session its windows are X11
windows that XWayland shows, whatever the session tells Qt."""

import json
import os
import shutil
import sys
import time

import pytest

import harness
import wayland_session
import window_keys
from harness import wait_for
from page_typing import type_into_field

HERE = os.path.dirname(os.path.abspath(__file__))

NOTES = ("<title>Notes</title><input id=note autofocus><script>"
         "note.oninput = () => { document.title = 'Notes: ' + note.value; };"
         "note.onkeydown = (event) => { if (event.key == 'Enter')"
         " open('/popup', '_blank', 'width=400,height=300'); };</script>")
POPUP = "<title>Pop-up</title>"
TYPED = "Hello, Wayland 42!"

# A desktop may also ask Qt programs to draw on Wayland themselves.
ENVIRONMENTS = {
    "desktop": {},
    "qt-asked-for-wayland": {"QT_QPA_PLATFORM": "wayland"},
}


@pytest.fixture(scope="module")
def session():
    for program, package in (("weston", "weston"), ("Xwayland", "xwayland")):
        assert shutil.which(program), "needs %s (package %s)" % (program,
                                                                  package)
    wayland = wayland_session.WestonSession()
    yield wayland
    wayland.stop()


def note(shell):
    return shell.evaluate("document.getElementById('note').value")


def type_note(shell, window, text):
    """Types |text| into the page's field with keys sent to |window|."""
    window_keys.give_focus(window)
    wait_for(lambda: shell.evaluate("document.activeElement.id") == "note",
             what="the field to have the page's focus")

    def clear():
        window_keys.press(window, "ctrl+a")
        window_keys.press(window, "BackSpace")

    type_into_field(lambda: note(shell),
                    lambda keys: window_keys.type_text(window, keys), clear,
                    text)


@pytest.mark.parametrize("environment", ENVIRONMENTS.values(),
                         ids=ENVIRONMENTS.keys())
def test_a_run_in_a_wayland_session(session, pages, tmp_path, environment):
    server = pages({"/": NOTES, "/popup": POPUP})
    left = tmp_path / "left.json"
    shell = harness.Shell(
        session, ["--url=" + server.url("/")],
        env=dict(session.environment, **environment),
        wrapper=[sys.executable, os.path.join(HERE, "subreaper.py"),
                 str(left)])
    try:
        window = session.wait_shell_windows(1)[0]
        shell.wait_caption(window, "Notes")

        type_note(shell, window, TYPED)
        shell.wait_caption(window, "Notes: " + TYPED)

        window_keys.press(window, "Return")
        windows = session.wait_shell_windows(2)
        popup = next(w for w in windows if w != window)
        shell.wait_caption(popup, "Pop-up")

        window.close()
        wait_for(lambda: session.shell_windows() == [popup],
                 what="the first window to go")
        time.sleep(1.0)
        assert shell.is_running(), "the run ended with the pop-up open"

        popup.close()
        assert shell.wait_exit() == 0
    finally:
        shell.cleanup()
    assert json.loads(left.read_text()) == [], "left running"
    assert session.shell_windows() == []
    assert session.x_server_alive(), session.report()
