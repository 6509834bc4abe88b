"""Back after a page added history entries with pushState(), on a page
reached by a click, goes back one entry once the user has clicked in that
page, as in Chromium; looped, since the engine's choice of which entries to
skip depends on what the user did in which page."""

import shutil
import tempfile
import time

import pytest

import page_probe
from harness import wait_for, write_files
from test_close import only_window

FIRST = ("<!DOCTYPE html><title>First</title><style>a { display: block;"
         " height: 100vh; }</style><a href='second.html'>next</a>")
# Adds two entries as soon as it has loaded, before any click of the user.
SECOND = ("<!DOCTYPE html><title>Second</title><body><script>"
          "addEventListener('load', () => {"
          " history.pushState(null, '', '#one');"
          " history.pushState(null, '', '#two'); });</script>")


@pytest.fixture
def app():
    root = tempfile.mkdtemp(prefix="ravelune-back-")
    write_files(root, {"index.html": FIRST, "second.html": SECOND})
    yield root
    shutil.rmtree(root, ignore_errors=True)


def address(page):
    return page_probe.evaluate(page, "location.pathname.split('/').pop()"
                               " + location.hash")


@pytest.mark.parametrize("run", range(5))
def test_back_goes_one_entry_back_after_a_click_in_the_page(
        launch, screen, app, run):
    shell = launch("--url=file://%s/index.html" % app)
    window = only_window(shell, screen, "First")
    page = page_probe.page_titled(shell, "First")
    page_probe.click(page, 100, 100)
    wait_for(lambda: address(page) == "second.html#two",
             what="the second page's entries")
    page_probe.click(page, 100, 100)
    screen.key(window, "alt+Left")
    wait_for(lambda: address(page) != "second.html#two", what="Back")
    # Nothing later takes it further.
    time.sleep(0.5)
    assert address(page) == "second.html#one"
    screen.close(window)
    assert shell.wait_exit() == 0
