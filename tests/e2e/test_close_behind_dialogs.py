"""A close asked for while one of the shell's own modal windows is up over
the window (the print dialog, the message that a download failed, the
question about a page's further downloads) waits
until it has been answered, then goes ahead, and asks the page as any
close does; what the dialog was asked to write is written whole first."""

import os
import shutil
import tempfile

import pytest

import keyboard
import page_probe
from harness import wait_for
from test_downloads import choose_folder, save_dialog
from test_printing import pdf_text, print_dialog, print_to_file

LEAVE_PAGE = "Leave site?"

# A page with text of its own; guarded, with a leave-page handler too.
PAGE = """<!DOCTYPE html><title>Statement</title><h1>Statement 9</h1>
<script>
function saveBlob() {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob(['kept']));
  a.download = 'notes.bin';
  document.body.append(a);
  a.click();
  a.remove();
}
</script>
"""
LEAVE_HANDLER = """<script>
onbeforeunload = (event) => { event.preventDefault(); event.returnValue = ''; };
</script>"""


@pytest.fixture
def folder():
    path = tempfile.mkdtemp(prefix="ravelune-behind-")
    yield path
    shutil.rmtree(path, ignore_errors=True)


def caption_up(shell, caption):
    return wait_for(lambda: next(
        (w for w in shell.windows() if w.caption == caption), None),
        what="the window %r" % caption)


def print_dialog_up(shell, page, folder):
    page_probe.evaluate(page, "print()", user_gesture=True)
    return print_dialog(shell)


def failure_message_up(shell, page, folder):
    page_probe.evaluate(page, "saveBlob()", user_gesture=True)
    save_dialog(shell)
    # Not even root may make a file there.
    choose_folder(shell, "/sys")
    return caption_up(shell, "Download failed")


def multiple_downloads_question_up(shell, page, folder):
    # The page's first download is its own; the next waits for the user.
    page_probe.evaluate(page, "saveBlob()", user_gesture=True)
    dialog = save_dialog(shell)
    keyboard.press(shell.xvfb, "Escape")
    wait_for(lambda: dialog not in shell.windows(), what="the dialog to go")
    page_probe.evaluate(page, "saveBlob()")
    return caption_up(shell, "Download multiple files")


def answer_escape(shell, folder):
    keyboard.press(shell.xvfb, "Escape")


def answer_print_to_file(shell, folder):
    print_to_file(shell, folder, "statement.pdf")


def answer_return(shell, folder):
    keyboard.press(shell.xvfb, "Return")


def nothing_written(folder):
    assert os.listdir(folder) == []


def pdf_written(folder):
    text = pdf_text(os.path.join(folder, "statement.pdf"))
    assert text is not None and "Statement 9" in text
    assert os.listdir(folder) == ["statement.pdf"]


# The modal window: how it comes up, how the user answers it, and what is
# in the user's folder at the end.
MODALS = {
    "print-dialog-cancelled": (print_dialog_up, answer_escape,
                               nothing_written),
    "print-dialog-printed-to-a-file": (print_dialog_up, answer_print_to_file,
                                       pdf_written),
    "download-failed-message": (failure_message_up, answer_return,
                                nothing_written),
    # Return blocks.
    "multiple-downloads-question": (multiple_downloads_question_up,
                                    answer_return, nothing_written),
}


@pytest.mark.parametrize("guarded", [False, True],
                         ids=["plain", "with-leave-handler"])
@pytest.mark.parametrize("modal", sorted(MODALS))
def test_a_close_behind_the_shells_modal_goes_ahead_once_answered(
        launch, pages, folder, modal, guarded):
    bring_up, answer, written = MODALS[modal]
    server = pages({"/": PAGE + (LEAVE_HANDLER if guarded else "")})
    shell = launch("--url=" + server.url("/"))
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Statement")
    page = page_probe.page_titled(shell, "Statement")
    up = bring_up(shell, page, folder)
    keyboard.wait_focus(up)

    window.close()
    # Still there behind its modal window, which keeps the focus.
    assert window in shell.windows()
    keyboard.wait_focus(up)
    answer(shell, folder)
    # The close goes ahead by itself, and asks the page.
    if guarded:
        prompt = caption_up(shell, LEAVE_PAGE)
        keyboard.wait_focus(prompt)
        keyboard.press(shell.xvfb, "Return")
    assert shell.wait_exit() == 0
    written(folder)
    assert shell.written_files() == []
