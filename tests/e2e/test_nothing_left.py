"""Whatever a page does, a run leaves nothing behind in HOME, the working
directory or the temporary folder, even without a runtime directory."""

import base64
import os
import shutil
import struct
import tempfile

import pytest

import keyboard
import page_probe
from harness import files_under, wait_for


def silent_wav():
    """A tenth of a second of silence as a WAV file."""
    frames = b"\0\0" * 800
    return (b"RIFF" + struct.pack("<I", 36 + len(frames)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16) + b"data" +
            struct.pack("<I", len(frames)) + frames)


WAV = "data:audio/wav;base64," + base64.b64encode(silent_wav()).decode()

# A file picker, whose outcome the page keeps for the test to report.
PICKER = ("window.picked = 'pending'; %s().then(() => { window.picked ="
          " 'chosen'; }, (e) => { window.picked = e.name + ': ' + e.message;"
          " }), 0")

DOWNLOAD = ("(() => { const a = document.createElement('a');"
            " a.href = URL.createObjectURL(new Blob(['data']));"
            " a.download = 'data.txt'; document.body.append(a);"
            " a.click(); })()")

# What the page does, as if the user had just clicked; and the caption of
# the dialog that it opens and the user then cancels with Escape, if any.
CASES = {
    "file-input": ("document.querySelector('input').click()", "chooser"),
    "open-file-picker": (PICKER % "showOpenFilePicker",
                         "chooser"),
    "save-file-picker": (PICKER % "showSaveFilePicker",
                         "chooser"),
    "print-dialog": ("print()", "Print"),
    "storage": ("(async () => { localStorage.setItem('k', 'v');"
                " sessionStorage.setItem('k', 'v');"
                " await new Promise((done) => { const r = indexedDB.open('db');"
                " r.onupgradeneeded = () => r.result.createObjectStore('s');"
                " r.onsuccess = () => { const t = r.result.transaction('s',"
                " 'readwrite'); t.objectStore('s').put('v', 'k');"
                " t.oncomplete = done; }; r.onerror = done; });"
                " if (localStorage.getItem('k') !== 'v')"
                " throw new Error('no storage'); })()", None),
    "audio": ("new Audio(%r).play().then(() => new Promise((done) =>"
              " setTimeout(done, 500)), () => {})" % WAV, None),
    "media-devices": ("navigator.mediaDevices.enumerateDevices().then(() =>"
                      " navigator.mediaDevices.getUserMedia({audio: true}))"
                      ".catch(() => {})", None),
    "download": (DOWNLOAD, "Save File"),
}


@pytest.fixture
def app():
    folder = tempfile.mkdtemp(prefix="ravelune-left-")
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write("<!DOCTYPE html><title>Busy app</title><input type=file>")
    yield folder
    shutil.rmtree(folder, ignore_errors=True)


def start_busy_app(launch, app, tmp_path):
    """The app started with a temporary folder of its own and no runtime
    folder: the folder, the shell, its window and the page."""
    temporary = tmp_path / "tmp"
    temporary.mkdir()
    shell = launch("--url=file://%s/index.html" % app,
                   env={"XDG_RUNTIME_DIR": None, "TMPDIR": str(temporary)})
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Busy app")
    return temporary, shell, window, page_probe.page_titled(shell, "Busy app")


@pytest.mark.parametrize("case", sorted(CASES))
def test_a_run_leaves_nothing_behind(launch, app, tmp_path, case):
    temporary, shell, window, page = start_busy_app(launch, app, tmp_path)
    script, dialog = CASES[case]

    def dialog_window():
        return next((w for w in shell.windows() if w != window and (
            dialog == "chooser" or w.caption == dialog)), None)

    page_probe.evaluate(page, script, user_gesture=True)
    if dialog:
        # On a loaded machine the engine may find the click's activation
        # expired before it shows a picker; the user would click again.
        for _ in range(2):
            try:
                wait_for(dialog_window, timeout=10)
                break
            except AssertionError:
                page_probe.evaluate(page, script, user_gesture=True)
        opened = wait_for(dialog_window, what="the %s dialog (picker: %s)" % (
            dialog, page_probe.evaluate(page, "window.picked")))
        keyboard.wait_focus(opened)
        keyboard.press(shell.xvfb, "Escape")
        shell.wait_windows(1)
    assert shell.windows() == [window]
    window.close()
    assert shell.wait_exit() == 0
    assert shell.written_files() == []
    assert files_under(temporary) == []
    assert files_under(app) == [os.path.join(app, "index.html")]


def test_a_saved_download_writes_only_the_chosen_file(launch, app, tmp_path):
    temporary, shell, window, page = start_busy_app(launch, app, tmp_path)
    page_probe.evaluate(page, DOWNLOAD, user_gesture=True)
    dialog = wait_for(lambda: next(
        (w for w in shell.windows() if w.caption == "Save File"), None),
        what="the save dialog")
    keyboard.wait_focus(dialog)
    # Where the dialog starts, under the name the page gave: a fresh HOME
    # has no downloads folder.
    keyboard.press(shell.xvfb, "Return")
    saved = os.path.join(shell.home, "data.txt")
    wait_for(lambda: os.path.exists(saved), what=saved)
    shell.wait_windows(1)
    window.close()
    assert shell.wait_exit() == 0
    assert shell.written_files() == [saved]
    with open(saved) as f:
        assert f.read() == "data"
    assert files_under(temporary) == []
    assert files_under(app) == [os.path.join(app, "index.html")]
