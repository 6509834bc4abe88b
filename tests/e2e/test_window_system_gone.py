"""The window system going under the shell: its X server ending or killed,
or its connection killed for it (xkill), ends the run at once with 0, with
no crash and nothing of the downloads left; a window another client
destroys ends its browser, and the run with the last."""

import glob
import os
import shutil
import tempfile

import pytest

import harness
import keyboard
import page_probe
import x_server
from harness import files_under, send_html, wait_for
from loopback_server import LoopbackServer, QuietHandler, send_slowly

PAGE = "<!DOCTYPE html><title>Files</title><p>Files</p>"
CHUNK = bytes(range(256)) * 4096  # 1 MiB
CHUNKS = 200

# Cores go into the working folder, where the test looks for them, unless
# the kernel hands them to a program; then the exit code tells.
WITH_CORES = ["sh", "-c", 'ulimit -c unlimited && exec "$@"', "sh"]


class SlowServer(LoopbackServer):
    """The page, and an attachment that takes minutes to send."""

    def __init__(self):
        class Handler(QuietHandler):
            def do_GET(self):
                if self.path == "/":
                    send_html(self, 200, PAGE)
                    return
                send_slowly(self, "large.bin", CHUNK, CHUNKS, 0.5)

        super().__init__(Handler)


@pytest.fixture
def xvfb():
    """An X server of the test's own, which the test may end."""
    server = x_server.Xvfb()
    yield server
    server.stop()


@pytest.fixture
def run(xvfb, tmp_path):
    """Starts the shell with cores on and a temporary folder of its own."""
    shells = []
    temporary = tmp_path / "tmp"
    temporary.mkdir()

    def start(*args):
        shell = harness.Shell(xvfb, args, wrapper=WITH_CORES,
                              env={"TMPDIR": str(temporary)})
        shell.temporary = str(temporary)
        shells.append(shell)
        return shell

    yield start
    for shell in shells:
        shell.cleanup()


@pytest.fixture
def server():
    served = SlowServer()
    yield served
    served.stop()


@pytest.fixture
def folder():
    """Where the user saves."""
    path = tempfile.mkdtemp(prefix="ravelune-saved-")
    yield path
    shutil.rmtree(path, ignore_errors=True)


def end_server(xvfb, window):
    xvfb.process.terminate()


def kill_server(xvfb, window):
    xvfb.process.kill()


def kill_client(xvfb, window):
    """What xkill does to the client of the window clicked."""
    xvfb.display.create_resource_object("window", window.xid).kill_client()
    xvfb.display.sync()


def destroy(xvfb, window):
    """Another client destroys |window| on the X server."""
    xvfb.display.create_resource_object("window", window.xid).destroy()
    xvfb.display.sync()


def assert_ended_well(shell):
    assert shell.wait_exit() == 0, shell.output[1][-2000:]
    assert glob.glob(os.path.join(shell.cwd, "core*")) == []


@pytest.mark.parametrize("chosen", [False, True],
                         ids=["dialog-open", "being-written"])
@pytest.mark.parametrize("lose", [end_server, kill_server, kill_client],
                         ids=["server-ends", "server-killed", "xkill"])
def test_a_lost_connection_ends_the_run_with_a_download_removed(
        run, server, folder, lose, chosen):
    shell = run("--url=" + server.url("/"))
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Files")
    page = page_probe.page_titled(shell, "Files")
    page_probe.evaluate(page, "location.href = '/large'", user_gesture=True)
    wait_for(lambda: any(w.caption == "Save File" for w in shell.windows()),
             what="the save dialog")
    if chosen:
        keyboard.press(shell.xvfb, "Home")
        keyboard.type_text(shell.xvfb, folder + "/")
        keyboard.press(shell.xvfb, "Return")
        wait_for(lambda: len(shell.windows()) == 1 and (
            files_under(shell.temporary) or os.listdir(folder)),
            what="the download under way")
    lose(shell.xvfb, window)
    assert_ended_well(shell)
    assert files_under(shell.temporary) == []
    assert os.listdir(folder) == []
    assert shell.written_files() == []


def test_a_destroyed_window_ends_the_run_as_the_last(run):
    shell = run("--url=about:blank")
    window = shell.wait_windows(1)[0]
    destroy(shell.xvfb, window)
    assert_ended_well(shell)


def test_a_destroyed_window_leaves_the_others(run, server):
    shell = run("--url=" + server.url("/"), "--disable-popup-blocking")
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Files")
    page = page_probe.page_titled(shell, "Files")
    page_probe.evaluate(page, "void window.open('about:blank', '', 'popup')")
    popup = next(w for w in shell.wait_windows(2) if w != window)
    destroy(shell.xvfb, window)
    wait_for(lambda: shell.windows() == [popup], what="the pop-up alone")
    wait_for(lambda: len(shell.targets()) == 1, what="one page left")
    assert shell.is_running()
    popup.close()
    assert_ended_well(shell)
