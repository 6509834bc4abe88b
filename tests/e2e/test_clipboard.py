"""Copy and paste between a page and another program (xclip) through the
desktop's clipboard, with the keys a user presses; a page's script writes
the clipboard after a click of the user's, as in Chromium, and still cannot
read it."""

import subprocess

import pytest

import keyboard
import page_probe
from harness import TIMEOUT, wait_for

PAGE = """<title>Clipboard</title>
<button id=copy style="position: fixed; left: 0; top: 0; width: 200px;
 height: 100px">Copy</button>
<textarea id=source style="margin-top: 120px">%s</textarea> <input id=target>
<script>
window.copied = 'none';
// What the button writes, set by the test; how it went is kept for it.
window.writing = null;
document.getElementById('copy').onclick = () => {
  window.copied = 'pending';
  Promise.resolve().then(window.writing).then(
      () => { window.copied = 'written'; },
      (e) => { window.copied = e.name; });
};
</script>"""
# Beyond ASCII, where a wrong text type would show.
COPIED = "Copied from the page \u00e9 \u20ac \U0001f600"
PASTED = "Typed elsewhere \u00e9 \u20ac \U0001f600"

# A red pixel.
PNG = ("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKm"
       "MIQAAAABJRU5ErkJggg==")

# How a page writes the clipboard, and what another program then pastes:
# the type asked for and its bytes.
WRITES = {
    "writeText": ("navigator.clipboard.writeText(%r)" % COPIED,
                  [("UTF8_STRING", COPIED.encode("utf-8"))]),
    "write-text-and-html": (
        "navigator.clipboard.write([new ClipboardItem({'text/plain':"
        " new Blob(['plain text'], {type: 'text/plain'}), 'text/html':"
        " new Blob(['<b>bold</b>'], {type: 'text/html'})})])",
        [("UTF8_STRING", b"plain text"), ("text/html", b"<b>bold</b>")]),
    "write-png": (
        "fetch('data:image/png;base64,%s').then((r) => r.blob()).then((b) =>"
        " navigator.clipboard.write([new ClipboardItem({'image/png': b})]))"
        % PNG, [("image/png", None)]),
}


@pytest.fixture
def window(launch, pages, screen):
    shell = launch("--url=" + pages({"/": PAGE % COPIED}).url("/"))
    window = wait_for(lambda: next(iter(screen.browser_windows()), None),
                      what="the shell's window")
    shell.wait_caption(window, "Clipboard")
    keyboard.give_focus(window)
    yield shell, window
    window.close()
    assert shell.wait_exit() == 0


@pytest.fixture
def page(window):
    return window[0]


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


def clipboard(xvfb, kind="UTF8_STRING"):
    """The clipboard's text as another program pastes it."""
    return pasted(xvfb, kind).decode("utf-8")


def pasted(xvfb, kind):
    """What another program pastes from the clipboard as |kind|."""
    return subprocess.run(
        ["xclip", "-selection", "clipboard", "-out", "-target", kind],
        env={"DISPLAY": xvfb.name}, capture_output=True, timeout=TIMEOUT
    ).stdout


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


def write_by_script(shell, write):
    target = page_probe.page_titled(shell, "Clipboard")
    page_probe.evaluate(target, "window.writing = () => %s, 0" % write)
    return target


@pytest.mark.parametrize("case", sorted(WRITES))
def test_a_click_lets_the_page_write_the_clipboard(window, screen, xvfb,
                                                   other_program, case):
    shell, shown = window
    other_program(PASTED)
    write, expected = WRITES[case]
    target = write_by_script(shell, write)
    screen.click_until(shown, 100, 50, lambda: page_probe.evaluate(
        target, "window.copied") != "none", what="the button's click")
    wait_for(lambda: page_probe.evaluate(target, "window.copied") != "pending",
             what="the write")
    assert page_probe.evaluate(target, "window.copied") == "written"
    for kind, data in expected:
        if data is None:
            # Chromium writes the image again, as a PNG of its own.
            assert pasted(xvfb, kind).startswith(b"\x89PNG")
        elif kind == "text/html":
            # Later engines wrap the markup in a document of its own.
            assert data in pasted(xvfb, kind)
        else:
            assert pasted(xvfb, kind) == data


def test_without_a_click_the_page_cannot_write_the_clipboard(
        window, xvfb, other_program):
    shell, _ = window
    other_program(PASTED)
    target = write_by_script(shell, WRITES["writeText"][0])
    assert page_probe.evaluate(
        target, "window.writing().then(() => 'written', (e) => e.name)"
    ) == "NotAllowedError"
    assert clipboard(xvfb) == PASTED


def test_a_copy_event_sets_what_is_copied(page, xvfb):
    target = page_probe.page_titled(page, "Clipboard")
    page_probe.evaluate(target, "document.oncopy = (e) => {"
                        " e.clipboardData.setData('text/plain', 'set by the"
                        " page'); e.preventDefault(); }; (f => { f.focus();"
                        " f.select(); })(document.getElementById('source'))")
    keyboard.press(xvfb, "ctrl+c")
    wait_for(lambda: clipboard(xvfb) == "set by the page",
             what="the page's text")
