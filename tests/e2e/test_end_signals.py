"""The signals that end a run: SIGINT (Ctrl-C in the terminal) and SIGHUP
(the terminal closed) close every window as its close button does, the
leave-page prompt first; SIGINT again while the prompt is up closes them
without asking; SIGTERM ends the run at once, nothing left behind. Every
run ends with 0.

Run under a window manager, with keys sent as a user would."""

import os
import signal
import socket
import threading
import time

import pytest

import page_probe
from harness import files_under, send_html, wait_for
from loopback_server import LoopbackServer, QuietHandler, send_slowly, served
from test_close import DRAFT, LEAVE_PAGE, draft, only_window, type_draft

# The signal, and who gets it: Ctrl-C and a closed terminal's hang-up go
# to the terminal's whole foreground process group, a hang-up also to its
# program alone (a shell passing it on to its job's leader).
ASKED_ENDS = {
    "ctrl-c": (signal.SIGINT, True),
    "hang-up": (signal.SIGHUP, True),
    "hang-up-to-the-program": (signal.SIGHUP, False),
}

# A page keeping unsaved text behind a leave-page handler, saying goodbye
# with a beacon to its own server as it goes. Given an address after its
# "#", it sends a beacon there as it loads.
GUARDED = ("<title>Unsaved</title>" + DRAFT + "<script>"
           "onbeforeunload = event => {"
           " event.preventDefault(); event.returnValue = ''; };"
           "onpagehide = () => navigator.sendBeacon('/goodbye', 'data');"
           "if (location.hash)"
           " navigator.sendBeacon(location.hash.slice(1), 'data');</script>")

# Far below the 10 s the end of a run waits for an unanswered request,
# far above the bound a run ordered to end keeps.
ORDERED_END_BOUND = 8.0


def send(shell, signum, to_group=False):
    if to_group:
        os.killpg(shell.process.pid, signum)
    else:
        shell.process.send_signal(signum)


def guarded_window(launch, pages, screen, fragment="", env=None):
    server = pages({"/": GUARDED})
    shell = launch("--url=" + server.url("/") + fragment, env=env)
    window = only_window(shell, screen, "Unsaved")
    type_draft(shell, screen, window, "words not saved yet")
    return server, shell, window


def goodbye_came(server):
    return ("POST", "/goodbye") in server.requests


@pytest.fixture
def temporary(tmp_path):
    """The shell's temporary folder, fresh for each run."""
    path = tmp_path / "tmp"
    path.mkdir()
    return str(path)


@pytest.mark.parametrize("end", list(ASKED_ENDS))
def test_asked_end_asks_the_page_and_stay_keeps_the_text(launch, pages,
                                                         screen, end):
    signum, to_group = ASKED_ENDS[end]
    server, shell, window = guarded_window(launch, pages, screen)

    send(shell, signum, to_group)
    screen.key(screen.wait_dialog(LEAVE_PAGE), "Escape")
    screen.wait_no_dialog()
    assert shell.is_running(), "the run ended after the user chose to stay"
    assert screen.browser_windows() == [window]
    assert draft(shell) == "words not saved yet"

    # Asked again; Return takes the default button, which leaves.
    send(shell, signum, to_group)
    screen.key(screen.wait_dialog(LEAVE_PAGE), "Return")
    assert shell.wait_exit() == 0
    assert goodbye_came(server)


def test_second_ctrl_c_while_the_prompt_is_up_closes_without_asking(
        launch, pages, screen):
    _, shell, _ = guarded_window(launch, pages, screen)
    send(shell, signal.SIGINT, to_group=True)
    screen.wait_dialog(LEAVE_PAGE)

    send(shell, signal.SIGINT, to_group=True)
    assert shell.wait_exit() == 0
    assert screen.dialogs() == []


def test_terminate_ends_at_once_with_nothing_left(launch, pages, screen,
                                                  temporary):
    # A beacon still waiting for a server that never answers holds an
    # ordinary end for its whole bound.
    with socket.socket() as hanging:
        hanging.bind(("127.0.0.1", 0))
        hanging.listen(8)
        fragment = "#http://127.0.0.1:%d/" % hanging.getsockname()[1]
        _, shell, window = guarded_window(launch, pages, screen, fragment,
                                          env={"TMPDIR": temporary})
        send(shell, signal.SIGTERM)
        signalled = time.monotonic()
        assert shell.wait_exit() == 0
        assert time.monotonic() - signalled < ORDERED_END_BOUND
    assert screen.dialogs() == []
    assert shell.written_files() == []
    assert files_under(temporary) == []


CHUNK = bytes(range(256)) * 1024  # 256 KiB
CHUNKS = 400


class SlowDownload(LoopbackServer):
    """A page, and a download that comes a chunk at a time, far slower
    than any test waits."""

    def __init__(self):
        self.begun = begun = threading.Event()

        class Handler(QuietHandler):
            def do_GET(self):
                if self.path == "/":
                    send_html(self, 200, "<title>Downloads page</title>")
                    return
                send_slowly(self, "slow.bin", CHUNK, CHUNKS, 0.25, begun.set)

        super().__init__(Handler)


slow_server = served(SlowDownload)


@pytest.mark.parametrize("chosen", [False, True],
                         ids=["save-dialog-open", "file-being-written"])
def test_terminate_during_a_download(launch, slow_server, screen, tmp_path,
                                     temporary, chosen):
    folder = tmp_path / "saved"
    folder.mkdir()
    shell = launch("--url=" + slow_server.url("/"),
                   env={"TMPDIR": temporary})
    only_window(shell, screen, "Downloads page")
    page = page_probe.page_titled(shell, "Downloads page")
    page_probe.evaluate(page, "location.href = '/slow'", user_gesture=True)
    dialog = screen.wait_dialog("Save File")
    assert slow_server.begun.wait(30)
    if chosen:
        screen.key(dialog, "Home")
        screen.type(dialog, str(folder) + "/")
        screen.key(dialog, "Return")
        # Being written beside the chosen file, or in the private folder.
        wait_for(lambda: not screen.dialogs() and (
            os.listdir(folder) or os.listdir(temporary)),
            what="the download being written")

    send(shell, signal.SIGTERM)
    signalled = time.monotonic()
    assert shell.wait_exit() == 0
    assert time.monotonic() - signalled < ORDERED_END_BOUND
    # Cut off midway: nothing of it stays, under any name.
    assert os.listdir(folder) == []
    assert shell.written_files() == []
    assert files_under(temporary) == []


def status_masks(status_path):
    """The signal masks a /proc status file names, as sets of numbers."""
    masks = {}
    with open(status_path) as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("SigBlk", "SigIgn"):
                bits = int(value, 16)
                masks[name] = {n for n in range(1, 65) if bits >> (n - 1) & 1}
    return masks


ENDS = {signal.SIGINT, signal.SIGHUP, signal.SIGTERM}


def test_only_the_browser_process_holds_the_signals_back(launch, pages,
                                                         screen):
    server = pages({"/": "<title>Plain</title>"})
    shell = launch("--url=" + server.url("/"))
    only_window(shell, screen, "Plain")
    # Every thread of the browser process, so that none of the engine's
    # takes a signal with its default end.
    tasks = "/proc/%d/task" % shell.process.pid
    for task in os.listdir(tasks):
        blocked = status_masks(os.path.join(tasks, task, "status"))["SigBlk"]
        assert ENDS <= blocked, "thread %s takes end signals" % task
    # A renderer, this same executable, ends on them as any program does
    # (Chromium's own renderers ignore only SIGINT, which the terminal
    # sends to them too).
    renderers = [pid for pid in shell.process_tree()
                 if b"--type=renderer" in open("/proc/%d/cmdline" % pid,
                                                "rb").read()]
    assert renderers
    for pid in renderers:
        masks = status_masks("/proc/%d/status" % pid)
        assert not ENDS & masks["SigBlk"]
        assert not {signal.SIGHUP, signal.SIGTERM} & masks["SigIgn"]
    send(shell, signal.SIGTERM)
    assert shell.wait_exit() == 0
