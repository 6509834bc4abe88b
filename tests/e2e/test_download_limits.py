"""A page's first download goes to its save dialog; the ones it starts
after that without the user's use of the page wait for one question per
page, as in Chromium: "Block" refuses them and writes nothing, "Allow"
sends each to its save dialog. Keys and clicks the user gives the page let
it start one more."""

import os

import keyboard
import page_probe
from harness import files_under, send_html, wait_for
from loopback_server import LoopbackServer, QuietHandler, send_body, served

QUESTION = "Download multiple files"

# Starts a download every 250 ms, |limit| of them (none for no end), and
# counts them in window.started.
PAGE = """<!DOCTYPE html><title>Timer</title><p>Files
<script>
window.started = 0;
const limit = %d;
const timer = setInterval(() => {
  window.started += 1;
  const a = document.createElement('a');
  a.href = '/file';
  a.download = 'file' + window.started + '.bin';
  document.body.append(a);
  a.click();
  a.remove();
  if (window.started === limit)
    clearInterval(timer);
}, 250);
</script>
"""


class TimerServer(LoopbackServer):
    def __init__(self):
        class Handler(QuietHandler):
            def do_GET(self):
                if self.path.startswith("/page"):
                    send_html(self, 200, PAGE % int(self.path[6:] or 0))
                else:
                    send_body(self, 200, b"saved", "application/octet-stream")

        super().__init__(Handler)


server = served(TimerServer)


def windows_called(shell, caption):
    return [w for w in shell.windows() if w.caption == caption]


def wait_window(shell, caption):
    return wait_for(lambda: next(iter(windows_called(shell, caption)), None),
                    what="the window %r" % caption)


def open_timer(launch, server, tmp_path, limit=0):
    temporary = str(tmp_path)
    shell = launch("--url=" + server.url("/page?%d" % limit),
                   env={"TMPDIR": temporary})
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Timer")
    return shell, window, page_probe.page_titled(shell, "Timer"), temporary


def started(page):
    return page_probe.evaluate(page, "window.started")


def test_block_refuses_the_rest_and_writes_nothing(launch, server, tmp_path):
    shell, window, page, temporary = open_timer(launch, server, tmp_path)
    first = wait_window(shell, "Save File")
    question = wait_window(shell, QUESTION)
    # One question however many downloads came meanwhile.
    assert len(windows_called(shell, QUESTION)) == 1
    assert len(windows_called(shell, "Save File")) == 1
    # Over the save dialog, it takes the focus as a click on it gives it.
    keyboard.give_focus(question)
    keyboard.press(shell.xvfb, "alt+b")
    wait_for(lambda: not windows_called(shell, QUESTION),
             what="the question gone")
    # The first download is the user's to save.
    keyboard.give_focus(first)
    keyboard.press(shell.xvfb, "Return")
    saved = os.path.join(shell.home, "file1.bin")
    wait_for(lambda: os.path.exists(saved), what=saved)
    # Many more attempts, none of them asking or writing anything.
    after = started(page)
    wait_for(lambda: started(page) >= after + 8, what="more downloads started")
    assert shell.windows() == [window]
    # The user's keys on the page do not undo the answer.
    page_probe.press_key_on(shell, window, page)
    after = started(page)
    wait_for(lambda: started(page) >= after + 4, what="more downloads started")
    assert shell.windows() == [window]
    assert shell.written_files() == [saved]
    # A download the page has just started is the engine's until it is
    # refused; once the page stops, nothing of any is left.
    page_probe.evaluate(page, "clearInterval(timer)")
    wait_for(lambda: files_under(temporary) == [],
             what="the refused downloads' data gone")
    window.close()
    assert shell.wait_exit() == 0
    assert shell.written_files() == [saved]
    assert files_under(temporary) == []


def test_allow_sends_each_to_its_save_dialog(launch, server, tmp_path):
    shell, window, page, temporary = open_timer(launch, server, tmp_path, 3)
    wait_window(shell, "Save File")
    question = wait_window(shell, QUESTION)
    keyboard.give_focus(question)
    keyboard.press(shell.xvfb, "alt+a")
    wait_for(lambda: started(page) == 3, what="every download started")
    names = ["file%d.bin" % n for n in (1, 2, 3)]
    wait_for(lambda: len(windows_called(shell, "Save File")) == 3,
             what="three save dialogs")
    for count in (3, 2, 1):
        dialog = windows_called(shell, "Save File")[-1]
        keyboard.give_focus(dialog)
        keyboard.press(shell.xvfb, "Return")
        wait_for(lambda: len(windows_called(shell, "Save File")) < count,
                 what="%r answered" % dialog)
    paths = [os.path.join(shell.home, name) for name in names]
    wait_for(lambda: all(os.path.exists(p) for p in paths), what=paths)
    window.close()
    assert shell.wait_exit() == 0
    assert sorted(shell.written_files()) == paths
    assert files_under(temporary) == []


def test_the_users_input_on_the_page_allows_one_more(launch, server,
                                                     tmp_path):
    shell, window, page, temporary = open_timer(launch, server, tmp_path, 1)
    keyboard.wait_focus(wait_window(shell, "Save File"))
    keyboard.press(shell.xvfb, "Escape")
    wait_for(lambda: shell.windows() == [window], what="the dialog gone")
    page_probe.press_key_on(shell, window, page)
    page_probe.evaluate(page, "location.href = '/file'")
    keyboard.wait_focus(wait_window(shell, "Save File"))
    assert not windows_called(shell, QUESTION)
    keyboard.press(shell.xvfb, "Escape")
    wait_for(lambda: shell.windows() == [window], what="the dialog gone")
    # Without input in between, the next one asks.
    page_probe.evaluate(page, "location.href = '/file'")
    keyboard.wait_focus(wait_window(shell, QUESTION))
    keyboard.press(shell.xvfb, "Return")
    wait_for(lambda: shell.windows() == [window], what="the question gone")
    window.close()
    assert shell.wait_exit() == 0
    assert shell.written_files() == []
    assert files_under(temporary) == []
