"""A download a page starts asks where to save it, in a dialog over the
page's window with the page's or server's name preselected; the file
chosen gets the whole of it, and a cancel writes nothing anywhere. A file
still being written holds the end of the run, and one that cannot be
written says so on the window."""

import base64
import contextlib
import hashlib
import os
import shutil
import socket
import stat
import struct
import tempfile
import threading

import pytest

import keyboard
import page_probe
from accessibility_bus import AccessibilityBus, find
from file_systems import tmpfs_on
from harness import files_under, send_html, wait_for
from loopback_server import (LoopbackServer, QuietHandler, send_body,
                             send_slowly, served)
from running_engine import DOWNLOAD_ANSWER_WAITS

# Every byte value, and text beyond ASCII: nothing may be re-encoded.
CONTENT = bytes(range(256)) * 64 + "Grüße, 日本\n".encode("utf-8")
CONTENT_B64 = base64.b64encode(CONTENT).decode("ascii")

PAGE = """<!DOCTYPE html><title>Downloads page</title><p>Files</p>
<script>
function contentBytes() {
  return Uint8Array.from(atob('%s'), (c) => c.charCodeAt(0));
}
function saveThrough(href, name) {
  const a = document.createElement('a');
  a.href = href;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
}
</script>
""" % CONTENT_B64

# How a page starts each kind of download, and the name it suggests.
SOURCES = {
    # The object URL is revoked at once, as pages often do.
    "blob": ("(() => { const url = URL.createObjectURL(new Blob("
             "[contentBytes()])); saveThrough(url, 'notes.bin');"
             " URL.revokeObjectURL(url); })()", "notes.bin"),
    "attachment": ("location.href = '/report'", "report.bin"),
    "unshown-type": ("location.href = '/archive.bin'", "archive.bin"),
    "data-url": ("saveThrough('data:application/octet-stream;base64,"
                 "%s', 'data.bin')" % CONTENT_B64, "data.bin"),
}

LARGE_CHUNK = bytes(range(256)) * 4096  # 1 MiB
LARGE_CHUNKS = 50


class DownloadServer(LoopbackServer):
    """The page, a server's attachment, a type no page shows, a large
    attachment sent slowly, and one cut off once |cut| is set."""

    def __init__(self, chunk_delay=0.3):
        self.sent_all = sent_all = threading.Event()
        self.cut = cut = threading.Event()

        class Handler(QuietHandler):
            def do_GET(self):
                if self.path == "/":
                    send_html(self, 200, PAGE)
                elif self.path == "/report":
                    send_body(self, 200, CONTENT, "application/pdf", [
                        ("Content-Disposition",
                         'attachment; filename="report.bin"')])
                elif self.path == "/archive.bin":
                    send_body(self, 200, CONTENT, "application/octet-stream")
                elif self.path == "/large":
                    self.send_large()
                elif self.path == "/cut":
                    self.send_cut()
                else:
                    self.send_error(404)

            def send_large(self):
                if send_slowly(self, "large.bin", LARGE_CHUNK, LARGE_CHUNKS,
                               chunk_delay):
                    sent_all.set()

            def send_cut(self):
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Disposition",
                                 'attachment; filename="cut.bin"')
                self.send_header("Content-Length", str(len(CONTENT) * 2))
                self.end_headers()
                try:
                    self.wfile.write(CONTENT)
                    self.wfile.flush()
                except (BrokenPipeError, ConnectionResetError):
                    return
                cut.wait(60)
                # Reset with half the file sent.
                self.connection.setsockopt(socket.SOL_SOCKET,
                                           socket.SO_LINGER,
                                           struct.pack("ii", 1, 0))
                self.connection.close()
                self.close_connection = True

        super().__init__(Handler)


server = served(DownloadServer)


@pytest.fixture
def folder():
    """Where the user saves."""
    path = tempfile.mkdtemp(prefix="ravelune-saved-")
    yield path
    shutil.rmtree(path, ignore_errors=True)


@pytest.fixture
def temporary(tmp_path):
    """The shell's temporary folder."""
    path = tmp_path / "tmp"
    path.mkdir()
    return str(path)


def save_dialog(shell):
    dialog = wait_for(lambda: next(
        (w for w in shell.windows() if w.caption == "Save File"), None),
        what="the save dialog")
    keyboard.wait_focus(dialog)
    return dialog


def transient_for(window):
    x_window = window.xvfb.display.create_resource_object("window", window.xid)
    owner = x_window.get_wm_transient_for()
    return owner.id if owner else None


def choose_folder(shell, folder):
    """Saves under the name the dialog offers, in |folder|."""
    keyboard.press(shell.xvfb, "Home")
    keyboard.type_text(shell.xvfb, folder + "/")
    keyboard.press(shell.xvfb, "Return")


def open_page(launch, server, temporary, env=None):
    shell = launch("--url=" + server.url("/"),
                   env=dict(env or {}, TMPDIR=temporary))
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Downloads page")
    return shell, window, page_probe.page_titled(shell, "Downloads page")


def start_download(shell, window, page, script):
    """Runs |script| as if just clicked; answers the save dialog, over
    |window|."""
    page_probe.evaluate(page, script, user_gesture=True)
    dialog = save_dialog(shell)
    assert transient_for(dialog) == window.xid
    return dialog


def read(path):
    with open(path, "rb") as f:
        return f.read()


def new_file_mode():
    """The permissions a file made now gets."""
    mask = os.umask(0)
    os.umask(mask)
    return 0o666 & ~mask


def end_with_nothing_else(shell, window, temporary):
    """Closes |window| and checks that the run wrote nothing beyond what
    the user chose."""
    assert shell.windows() == [window]
    assert window.caption == "Downloads page"
    window.close()
    assert shell.wait_exit() == 0
    assert shell.written_files() == []
    assert files_under(temporary) == []


@pytest.mark.parametrize("source", sorted(SOURCES))
def test_saved_to_the_chosen_file(launch, server, folder, temporary, source):
    script, name = SOURCES[source]
    shell, window, page = open_page(launch, server, temporary)
    start_download(shell, window, page, script)
    # Nothing is written for it before the user has chosen, but what the
    # engine itself keeps of what came meanwhile.
    assert shell.written_files() == []
    if DOWNLOAD_ANSWER_WAITS:
        assert [f for f in files_under(temporary) if not os.path.basename(
            f).startswith(".org.chromium.")] == []
    choose_folder(shell, folder)
    target = os.path.join(folder, name)
    # The file appears whole, or not at all.
    wait_for(lambda: os.path.exists(target), what=target)
    assert read(target) == CONTENT
    assert os.listdir(folder) == [name]
    assert stat.S_IMODE(os.stat(target).st_mode) == new_file_mode()
    shell.wait_windows(1)
    end_with_nothing_else(shell, window, temporary)


@pytest.mark.parametrize("answer", ["escape", "window-closed"])
@pytest.mark.parametrize("source", sorted(SOURCES))
def test_cancelled_writes_nothing(launch, server, temporary, source, answer):
    script, _ = SOURCES[source]
    shell, window, page = open_page(launch, server, temporary)
    start_download(shell, window, page, script)
    if answer == "window-closed":
        window.close()
        assert shell.wait_exit() == 0
        assert shell.written_files() == []
        assert files_under(temporary) == []
        return
    keyboard.press(shell.xvfb, "Escape")
    shell.wait_windows(1)
    # The page can ask again once the user has used it, and is asked again.
    page_probe.press_key_on(shell, window, page)
    start_download(shell, window, page, script)
    keyboard.press(shell.xvfb, "Escape")
    shell.wait_windows(1)
    end_with_nothing_else(shell, window, temporary)


@pytest.fixture
def elsewhere():
    """A folder of the user's other than the one saved in."""
    path = tempfile.mkdtemp(prefix="ravelune-elsewhere-")
    yield path
    shutil.rmtree(path, ignore_errors=True)


@pytest.fixture(params=["one", "two"])
def file_systems(request, folder, temporary):
    """The shell's temporary folder on the save folder's file system, or
    on a file system of its own."""
    two = request.param == "two"
    with contextlib.ExitStack() as stack:
        if two:
            stack.enter_context(tmpfs_on(temporary))
        assert (os.stat(temporary).st_dev != os.stat(folder).st_dev) == two
        yield request.param


def test_a_symbolic_link_chosen_is_replaced_not_written_through(
        launch, server, folder, temporary, elsewhere, file_systems):
    kept = os.path.join(elsewhere, "kept.bin")
    with open(kept, "wb") as f:
        f.write(b"the user's own bytes")
    link = os.path.join(folder, "notes.bin")
    os.symlink(kept, link)
    shell, window, page = open_page(launch, server, temporary)
    dialog = start_download(shell, window, page, SOURCES["blob"][0])
    choose_folder(shell, folder)
    # The dialog asks whether to replace what the name leads to.
    question = wait_for(lambda: next(
        (w for w in shell.windows() if w.caption == "Save File" and
         w != dialog), None), what="the question to replace")
    keyboard.wait_focus(question)
    keyboard.press(shell.xvfb, "alt+y")
    wait_for(lambda: not os.path.islink(link), what="the link replaced")
    assert read(link) == CONTENT
    assert stat.S_IMODE(os.stat(link).st_mode) == new_file_mode()
    assert os.listdir(folder) == ["notes.bin"]
    assert read(kept) == b"the user's own bytes"
    assert os.listdir(elsewhere) == ["kept.bin"]
    shell.wait_windows(1)
    end_with_nothing_else(shell, window, temporary)


# A wiki in one file that saves itself as its "download" saver does: the
# whole document as a Blob, through a link with a download name.
WIKI = """<!DOCTYPE html><html><head><meta charset="utf-8">
<title>My wiki</title></head><body>
<div id="store"></div>
<button id="save">save changes</button>
<p id="status"></p>
<script>
function saveWiki() {
  const text = "<!DOCTYPE html>\\n" + document.documentElement.outerHTML;
  const link = document.createElement("a");
  link.setAttribute("target", "_blank");
  link.setAttribute("rel", "noopener noreferrer");
  const blob = new Blob([text], {type: "text/html"});
  link.setAttribute("href", URL.createObjectURL(blob));
  link.setAttribute("download", "index.html");
  document.body.appendChild(link);
  link.click();
  document.body.removeChild(link);
  document.getElementById("status").textContent = "Saved wiki";
  return text;
}
document.getElementById("save").onclick = () => { window.saved = saveWiki(); };
</script>
</body></html>
"""


@pytest.fixture
def wiki():
    path = tempfile.mkdtemp(prefix="ravelune-wiki-")
    with open(os.path.join(path, "index.html"), "w", encoding="utf-8") as f:
        f.write(WIKI)
    yield path
    shutil.rmtree(path, ignore_errors=True)


def test_a_wiki_saving_itself_keeps_the_changes(launch, wiki, folder,
                                                temporary):
    shell = launch("--url=file://%s/index.html" % wiki,
                   env={"TMPDIR": temporary})
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "My wiki")
    page = page_probe.page_titled(shell, "My wiki")
    page_probe.evaluate(page, "document.getElementById('store').textContent ="
                        " 'A new tiddler: Grüße, 日本'")
    page_probe.evaluate(page, "document.getElementById('save').click()",
                        user_gesture=True)
    save_dialog(shell)
    assert page_probe.evaluate(page, "document.getElementById('status')"
                               ".textContent") == "Saved wiki"
    choose_folder(shell, folder)
    target = os.path.join(folder, "index.html")
    wait_for(lambda: os.path.exists(target), what=target)
    saved = read(target).decode("utf-8")
    assert saved == page_probe.evaluate(page, "window.saved")
    assert "A new tiddler: Grüße, 日本" in saved
    assert shell.wait_windows(1) == [window]
    window.close()
    assert shell.wait_exit() == 0
    assert shell.written_files() == []
    assert files_under(temporary) == []
    assert os.listdir(wiki) == ["index.html"]


def test_last_window_closed_while_a_large_file_is_written(
        launch, server, folder, temporary):
    shell, window, page = open_page(launch, server, temporary)
    start_download(shell, window, page, "location.href = '/large'")
    choose_folder(shell, folder)
    shell.wait_windows(1)
    assert not server.sent_all.is_set()
    window.close()
    wait_for(lambda: not shell.windows(), what="the window gone")
    # Longer than the wait for closed pages' last requests.
    assert shell.wait_exit(timeout=120) == 0
    assert server.sent_all.is_set()
    target = os.path.join(folder, "large.bin")
    with open(target, "rb") as f:
        digest = hashlib.sha256(f.read()).digest()
    assert digest == hashlib.sha256(LARGE_CHUNK * LARGE_CHUNKS).digest()
    assert os.listdir(folder) == ["large.bin"]
    assert shell.written_files() == []
    assert files_under(temporary) == []


@pytest.fixture
def bus(xvfb):
    started = AccessibilityBus(xvfb)
    yield started
    started.stop()


def labels(bus):
    return [node["name"] for app in bus.tree("Ravelune")
            for node in find(app, lambda n: n["role"] == "label")]


# What makes a chosen download fail: where it goes (None for a folder of
# the user's), how the page starts it, the file's name, and whether part of
# it is in that folder first where the engine writes beside the chosen file.
FAILURES = {
    # Not even root may make a file there.
    "folder-without-write-permission": ("/sys", SOURCES["blob"][0],
                                        "notes.bin", False),
    # The engine reports the download interrupted.
    "connection-cut": (None, "location.href = '/cut'", "cut.bin", True),
}


@pytest.mark.parametrize("failure", sorted(FAILURES))
def test_a_failed_download_is_named_on_the_window(
        launch, server, folder, temporary, bus, failure):
    where, script, name, partial = FAILURES[failure]
    where = where or folder
    shell, window, page = open_page(launch, server, temporary, env=bus.env)
    start_download(shell, window, page, script)
    choose_folder(shell, where)
    # Cut off only once the user has chosen.
    wait_for(lambda: all(w.caption != "Save File" for w in shell.windows()),
             what="the save dialog gone")
    if partial and DOWNLOAD_ANSWER_WAITS:
        # Cut off midway, with half of it written, under another name.
        wait_for(lambda: os.listdir(folder), what="the partial file")
        assert name not in os.listdir(folder)
    server.cut.set()
    message = wait_for(lambda: next(
        (w for w in shell.windows() if w.caption == "Download failed"), None),
        what="the failure message")
    assert transient_for(message) == window.xid
    path = os.path.join(where, name)
    said = wait_for(lambda: [text for text in labels(bus)
                             if text.startswith('"%s"' % name)],
                    what="the message text")
    assert said[0].startswith('"%s" could not be saved: ' % name), said
    assert len(said[0]) > len('"%s" could not be saved: .' % name), said
    assert path in labels(bus)
    keyboard.wait_focus(message)
    keyboard.press(shell.xvfb, "Return")
    shell.wait_windows(1)
    assert not os.path.exists(path)
    assert os.listdir(folder) == []
    end_with_nothing_else(shell, window, temporary)
