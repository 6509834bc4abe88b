"""The page's right-click menu holds only entries that work, as the
framework's default menu does: Back, Forward, Reload, Print and View
source on a page, the editing entries in a text field, Copy on a
selection. Print opens the print dialog over the window; View source opens
a window of its own.

Run under a window manager with the mouse and keys used as a user uses
them; menus are read as a screen reader reads them, over AT-SPI."""

import json
import os
import shutil
import tempfile

import pytest

import keyboard
from accessibility_bus import AccessibilityBus, read_line
from harness import wait_for

PAGE = """<title>Menu page</title>
<p id=text>Words on the page</p>
<p><input id=empty> <input id=filled value="Some text"></p>
<p><a id=link href="/elsewhere">A link</a></p>
<div id=blank style="height: 300px"></div>
<iframe id=frame srcdoc="<input id=inner value='Some text'>"></iframe>
"""

PAGE_MENU = ["Back (disabled)", "Forward (disabled)", "Reload", "-",
             "Print\u2026", "View source"]


def wait_drawn(window):
    """Waits until |window| shows text on its white page, as a user waits
    before clicking: the engine takes no input for a page it has not drawn
    yet. The page's black and each colour the source view writes in have
    little green."""
    wait_for(lambda: min(window.image()[1::4]) < 0x80,
             what="text drawn in %r" % window)


@pytest.fixture
def bus(xvfb):
    started = AccessibilityBus(xvfb)
    yield started
    started.stop()


class MenuPage:
    """The page open in the shell, with a screen reader listening for the
    menus it shows."""

    def __init__(self, launch, url, screen, bus):
        self.url = url
        self.shell = launch("--url=" + self.url, env=bus.env)
        self.screen = screen
        self.window = wait_for(
            lambda: next(iter(screen.browser_windows()), None),
            what="the shell's window")
        self.shell.wait_caption(self.window, "Menu page")
        wait_drawn(self.window)
        self.menus = bus.listen_for_menus()

    def open_menu(self, selector):
        """Right-clicks near the left end of the element that |selector|
        picks (in the frame, after "#frame "); answers the entries of the
        menu that comes up."""
        x, y = self.shell.evaluate(
            "(() => { let [x, y] = [8, 0], doc = document;"
            " for (const part of %s.split(' ')) {"
            " const r = doc.querySelector(part).getBoundingClientRect();"
            " [x, y] = [x + r.x, y + r.y + r.height / 2];"
            " if (part == '#frame') { y -= r.height / 2;"
            " doc = doc.querySelector(part).contentDocument; } }"
            " return [x, y]; })()" % json.dumps(selector))
        return self.menu_at(self.window, int(x), int(y))

    def menu_at(self, window, x, y):
        """Right-clicks |window| at (x, y); answers the entries of the menu
        that comes up."""
        self.screen.click(window, x, y, button=3)
        line = read_line(self.menus, lambda line: True)
        assert line is not None, "no menu came up"
        return json.loads(line)

    def choose(self, selector, steps_from_the_end):
        """Opens the menu on |selector| and chooses the entry that many
        steps up from its last one."""
        self.open_menu(selector)
        keyboard.press(self.shell.xvfb, *["Up"] * steps_from_the_end,
                       "Return")

    def close(self):
        self.window.close()
        assert self.shell.wait_exit() == 0


@pytest.fixture
def served_page(pages):
    return pages({"/page": PAGE}).url("/page")


@pytest.fixture
def local_page():
    folder = tempfile.mkdtemp(prefix="ravelune-menu-")
    path = os.path.join(folder, "page.html")
    with open(path, "w") as f:
        f.write(PAGE)
    yield "file://" + path
    shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture
def page(launch, served_page, screen, bus):
    return MenuPage(launch, served_page, screen, bus)


SELECT_PARAGRAPH = ("getSelection().selectAllChildren("
                    "document.getElementById('text'))")
SELECT_FIELD = ("(f => { f.focus(); f.select(); })("
                "document.getElementById('filled'))")


@pytest.mark.parametrize("setup, selector, entries", [
    (None, "#blank", PAGE_MENU),
    # Qt's own menu offers link entries, some of which do nothing.
    (None, "#link", PAGE_MENU),
    ("history.pushState(null, '', '#later')", "#blank",
     ["Back", "Forward (disabled)", "Reload", "-", "Print\u2026",
      "View source"]),
    (None, "#empty",
     ["Undo (disabled)", "Redo (disabled)", "-", "Cut (disabled)",
      "Copy (disabled)", "Paste", "Delete (disabled)", "-",
      "Select all (disabled)"]),
    (SELECT_FIELD, "#filled",
     ["Undo (disabled)", "Redo (disabled)", "-", "Cut", "Copy", "Paste",
      "Delete", "-", "Select all"]),
    (SELECT_PARAGRAPH, "#text", ["Copy"]),
], ids=["page", "link", "page-with-history", "empty-field",
        "field-with-selection", "selection"])
def test_menu_shows_only_working_entries(page, setup, selector, entries):
    if setup:
        page.shell.evaluate(setup)
    assert page.open_menu(selector) == entries
    keyboard.press(page.shell.xvfb, "Escape")
    page.close()


# Qt has no action for Delete; a field in a frame is where it could miss.
@pytest.mark.parametrize("selector, field", [
    ("#filled", "document.getElementById('filled')"),
    ("#frame #inner", "document.getElementById('frame').contentDocument"
                      ".getElementById('inner')"),
], ids=["page", "frame"])
def test_delete_removes_the_fields_selection(page, selector, field):
    page.shell.evaluate("(f => { f.focus(); f.setSelectionRange(0, 5); })(%s)"
                        % field)
    # Delete is the second entry from the end.
    page.choose(selector, 2)
    wait_for(lambda: page.shell.evaluate(field + ".value") == "text",
             what="the selection to be deleted")
    page.close()


def test_print_opens_the_print_dialog_over_the_window(page):
    page.choose("#blank", 2)
    dialog = page.screen.wait_dialog("Print")
    owner = dialog._window.get_wm_transient_for()
    assert owner is not None and owner.id == page.window.xid
    keyboard.wait_focus(dialog)
    keyboard.press(page.shell.xvfb, "Escape")
    page.screen.wait_no_dialog()
    assert page.screen.browser_windows() == [page.window]
    assert page.window.caption == "Menu page"
    page.close()


# The engine names a served page's source by its address without the
# scheme, a local one's by its file name.
@pytest.mark.parametrize("address", ["served_page", "local_page"])
def test_view_source_opens_a_window_of_its_own(launch, screen, bus, request,
                                               address):
    page = MenuPage(launch, request.getfixturevalue(address), screen, bus)
    page.choose("#blank", 1)
    source = wait_for(lambda: next(
        (w for w in page.screen.browser_windows() if w != page.window), None),
        what="the source window")
    page.shell.wait_caption(source, "view-source:" + page.url)
    wait_drawn(source)
    # A source view has no source of its own to show.
    assert page.menu_at(source, 300, 300) == PAGE_MENU[:-1] + [
        "View source (disabled)"]
    keyboard.press(page.shell.xvfb, "Escape")
    # It closes as any pop-up does, leaving the app's window.
    source.close()
    wait_for(lambda: page.screen.browser_windows() == [page.window],
             what="only the app's window")
    assert page.shell.is_running()
    assert page.window.caption == "Menu page"
    page.close()
