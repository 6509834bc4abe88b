"""Copy and paste between a page and another program (xclip) through the
desktop's clipboard, with the keys a user presses; a page still cannot
read the clipboard by script, as in Chromium without a grant."""

import subprocess

import pytest

import keyboard
import page_probe
from harness import TIMEOUT, wait_for

PAGE = """<title>Clipboard</title>
<textarea id=source>%s</textarea> <input id=target>"""
# Beyond ASCII, where a wrong text type would show.
COPIED = "Copied from the page \u00e9 \u20ac \U0001f600"
PASTED = "Typed elsewhere \u00e9 \u20ac \U0001f600"


@pytest.fixture
def page(launch, pages, screen):
    shell = launch("--url=" + pages({"/": PAGE % COPIED}).url("/"))
    window = wait_for(lambda: next(iter(screen.browser_windows()), None),
                      what="the shell's window")
    shell.wait_caption(window, "Clipboard")
    keyboard.give_focus(window)
    yield shell
    window.close()
    assert shell.wait_exit() == 0


@pytest.fixture
def other_program(xvfb):
    """Puts text on the clipboard as another program, which holds it until
    the fixture ends."""
    owners = []

    def copy(text):
        owner = subprocess.Popen(
            ["xclip", "-quiet", "-selection", "clipboard", "-in"],
            env={"DISPLAY": xvfb.name}, stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owners.append(owner)
        owner.stdin.write(text.encode("utf-8"))
        owner.stdin.close()
        wait_for(lambda: clipboard(xvfb) == text, what="xclip's text")

    yield copy
    for owner in owners:
        owner.kill()
        owner.wait()


def clipboard(xvfb):
    """The clipboard's text as another program pastes it."""
    return subprocess.run(
        ["xclip", "-selection", "clipboard", "-out"],
        env={"DISPLAY": xvfb.name}, capture_output=True, timeout=TIMEOUT
    ).stdout.decode("utf-8")


def test_text_copied_in_the_page_pastes_elsewhere(page, xvfb):
    page.evaluate("(f => { f.focus(); f.select(); })"
                  "(document.getElementById('source'))")
    keyboard.press(xvfb, "ctrl+c")
    wait_for(lambda: clipboard(xvfb) == COPIED, what="the copied text")


def test_text_copied_elsewhere_pastes_in_the_page(page, xvfb,
                                                  other_program):
    other_program(PASTED)
    page.evaluate("document.getElementById('target').focus()")
    keyboard.press(xvfb, "ctrl+v")
    wait_for(lambda: page.evaluate(
        "document.getElementById('target').value") == PASTED,
        what="the pasted text")


def test_the_page_cannot_read_the_clipboard_by_script(page, other_program):
    other_program(PASTED)
    target = page_probe.page_titled(page, "Clipboard")
    # Even right after a click of the user's.
    assert page_probe.evaluate(
        target, "navigator.clipboard.readText().then((text) => text,"
        " (e) => e.name)", user_gesture=True) == "NotAllowedError"
