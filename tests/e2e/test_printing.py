"""window.print() shows the print dialog over the page's window; the page
lives on behind it, Escape returns to it, and printing to a file writes
that PDF, with the page's text, and nothing else."""

import os
import shutil
import subprocess
import tempfile

import pytest

import keyboard
from harness import wait_for

INVOICE = """<title>Invoice</title>
<h1>Invoice 42</h1>
<p>Total due: seventeen euros</p>
<script>
var ticks = 0;
setInterval(() => ticks++, 100);
// Asked twice at once: one dialog, as when a page waits on its dialog.
setTimeout(() => { print(); print(); }, 300);
</script>
"""

# A frame's request prints the whole page, as Qt WebEngine 6.4 does for
# every request.
FRAMED = {
    "/statement": "<title>Statement</title><h1>Statement 7</h1>"
                  "<iframe src='/slip'></iframe>",
    "/slip": "<p>Slip</p><script>setTimeout(() => print(), 300);</script>",
}


@pytest.fixture
def folder():
    path = tempfile.mkdtemp(prefix="ravelune-print-")
    yield path
    shutil.rmtree(path, ignore_errors=True)


def transient_for(window):
    """The window that |window| is a dialog of, as X11 records it."""
    x_window = window.xvfb.display.create_resource_object("window", window.xid)
    owner = x_window.get_wm_transient_for()
    return owner.id if owner else None


def print_dialog(shell):
    return wait_for(lambda: next(
        (w for w in shell.windows() if w.caption == "Print"), None),
        what="the print dialog")


def open_with_dialog(launch, pages, page_map, path, page_windows):
    """Opens |path| and waits for the print dialog to have the focus;
    answers the shell, its |page_windows| browser windows, and the dialog.
    The page may open its pop-ups as it loads."""
    server = pages(page_map)
    shell = launch("--url=" + server.url(path), "--disable-popup-blocking")
    dialog = print_dialog(shell)
    keyboard.wait_focus(dialog)
    windows = [w for w in shell.wait_windows(page_windows + 1) if w != dialog]
    return shell, windows, dialog


def print_to_file(shell, folder, name):
    """Answers the print dialog with a PDF file |name| in |folder|."""
    # Into the output-file field; the name goes in first so that the
    # field's list of matching paths never opens over the typing.
    keyboard.press(shell.xvfb, "alt+f", "ctrl+a")
    keyboard.type_text(shell.xvfb, name)
    keyboard.press(shell.xvfb, "Home")
    keyboard.type_text(shell.xvfb, folder + "/")
    keyboard.press(shell.xvfb, "Return")


def pdf_text(path):
    if not os.path.exists(path):
        return None
    result = subprocess.run(["pdftotext", path, "-"], capture_output=True,
                            text=True)
    return result.stdout if result.returncode == 0 else None


def test_dialog_over_a_live_page_and_escape_returns_to_it(launch, pages):
    shell, (window,), dialog = open_with_dialog(
        launch, pages, {"/invoice": INVOICE}, "/invoice", 1)
    assert transient_for(dialog) == window.xid
    # The page goes on running behind the dialog.
    ticks = shell.evaluate("ticks")
    wait_for(lambda: shell.evaluate("ticks") > ticks, what="the page's timer")

    keyboard.press(shell.xvfb, "Escape")
    assert shell.wait_windows(1) == [window]
    assert window.caption == "Invoice"
    assert shell.evaluate("document.querySelector('h1').textContent") == (
        "Invoice 42")

    # Cancelled, the page may ask again.
    shell.evaluate("print()")
    keyboard.wait_focus(print_dialog(shell))
    keyboard.press(shell.xvfb, "Escape")
    shell.wait_windows(1)
    window.close()
    assert shell.wait_exit() == 0


def test_printing_to_a_chosen_file_writes_that_pdf_only(launch, pages,
                                                        folder):
    shell, (window,), dialog = open_with_dialog(
        launch, pages, {"/invoice": INVOICE}, "/invoice", 1)
    target = os.path.join(folder, "invoice.pdf")
    print_to_file(shell, folder, "invoice.pdf")

    shell.wait_windows(1)
    text = wait_for(lambda: pdf_text(target), what="the printed PDF")
    assert "Invoice 42" in text
    assert "Total due: seventeen euros" in text
    assert os.listdir(folder) == ["invoice.pdf"]
    assert shell.written_files() == []
    # The page is still there.
    assert window.caption == "Invoice"
    window.close()
    assert shell.wait_exit() == 0


def test_a_frame_s_request_prints_the_whole_page(launch, pages, folder):
    shell, (window,), dialog = open_with_dialog(
        launch, pages, FRAMED, "/statement", 1)
    assert transient_for(dialog) == window.xid
    print_to_file(shell, folder, "statement.pdf")
    shell.wait_windows(1)
    text = wait_for(lambda: pdf_text(os.path.join(folder, "statement.pdf")),
                    what="the printed PDF")
    assert "Statement 7" in text
    window.close()
    assert shell.wait_exit() == 0


def test_file_chooser_keeps_nothing(launch, pages):
    shell, (window,), dialog = open_with_dialog(
        launch, pages, {"/invoice": INVOICE}, "/invoice", 1)
    # The "..." button beside the output-file field.
    keyboard.press(shell.xvfb, "alt+f", "Tab", "space")
    chooser = wait_for(lambda: next(
        (w for w in shell.windows() if w not in (window, dialog)), None),
        what="the file chooser")
    keyboard.wait_focus(chooser)
    keyboard.press(shell.xvfb, "Escape")
    shell.wait_windows(2)
    keyboard.give_focus(dialog)
    keyboard.press(shell.xvfb, "Escape")
    shell.wait_windows(1)
    window.close()
    assert shell.wait_exit() == 0
    assert shell.written_files() == []


def test_popup_gets_its_own_dialog(launch, pages):
    shell, windows, dialog = open_with_dialog(launch, pages, {
        "/opener": "<title>Opener</title><script>"
                   "window.open('/popup', '_blank', 'width=400,height=300')"
                   "</script>",
        "/popup": "<title>Popup</title><p>Ticket</p>"
                  "<script>setTimeout(() => print(), 300)</script>",
    }, "/opener", 2)
    popup = wait_for(lambda: next(
        (w for w in windows if w.caption == "Popup"), None), what="the pop-up")
    assert transient_for(dialog) == popup.xid
    keyboard.press(shell.xvfb, "Escape")
    assert sorted(shell.wait_windows(2), key=lambda w: w.xid) == sorted(
        windows, key=lambda w: w.xid)
    for window in windows:
        window.close()
    assert shell.wait_exit() == 0


def test_close_button_waits_for_the_print_dialog(launch, pages):
    shell, (window,), dialog = open_with_dialog(
        launch, pages, {"/invoice": INVOICE}, "/invoice", 1)
    # As with a system print dialog, the window stays until it is answered,
    # and then goes.
    window.close()
    assert window in shell.windows()
    keyboard.wait_focus(dialog)
    keyboard.press(shell.xvfb, "Escape")
    assert shell.wait_exit() == 0
