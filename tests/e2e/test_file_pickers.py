"""The File System Access pickers, answered through the real dialog as a
user answers it: a page writes the file the user chose to save to, reads
the files the user opened, and reaches nothing else; a cancel changes
nothing on disk, and an existing file the page did not save over keeps
its bytes."""

import base64
import os
import shutil
import tempfile

import pytest

import keyboard
import page_probe
from file_systems import tmpfs_on
from harness import wait_for
from running_engine import READ_GRANTED_AT_PICK

# Every byte value, and text beyond ASCII: nothing may be re-encoded.
CONTENT = bytes(range(256)) * 64 + "Grüße, 日本\n".encode("utf-8")
OLD = b"yesterday's drawing, which must not be lost\n" * 100

PAGE = """<!DOCTYPE html><title>Pickers</title><p>Files</p>
<script>
const content = Uint8Array.from(atob('%s'), (c) => c.charCodeAt(0));
window.outcome = 'none';
// Runs |f| and keeps how it ended for the test, which answers the dialog
// meanwhile.
function run(f) {
  window.outcome = 'pending';
  Promise.resolve().then(f).then(
      (v) => { window.outcome = 'ok ' + v; },
      (e) => { window.outcome = e.name; });
  return 0;
}
async function bytesOf(handle) {
  const data = new Uint8Array(await (await handle.getFile()).arrayBuffer());
  return btoa(String.fromCharCode(...data));
}
</script>""" % base64.b64encode(CONTENT).decode("ascii")

SAVE = "const h = await showSaveFilePicker({suggestedName: 'drawing.bin'});"
# What the page does with the handle of the file chosen to save to.
WRITES = {
    "whole": "const w = await h.createWritable(); await w.write(content);"
             " await w.close(); return 'written';",
    "aborted": "const w = await h.createWritable(); await w.write(content);"
               " await w.abort(); return 'aborted';",
    "empty": "const w = await h.createWritable(); await w.close();"
             " return 'written';",
    "none": "return 'picked';",
    # More than the full file system holds.
    "too-large": "const w = await h.createWritable();"
                 " for (let i = 0; i < 64; i++) await w.write(content);"
                 " await w.close(); return 'written';",
}


@pytest.fixture
def folder():
    """Where the user's files are."""
    path = tempfile.mkdtemp(prefix="ravelune-picked-")
    yield path
    shutil.rmtree(path, ignore_errors=True)


@pytest.fixture
def small_disk(folder):
    """A file system of 256 KiB, mounted in |folder|."""
    with tmpfs_on(folder, size="256k"):
        yield folder


@pytest.fixture
def app(launch, pages, screen):
    """The shell on the pickers' page: the shell, its window and the page."""
    server = pages({"/": PAGE, "/pop-up": PAGE.replace(
        "<title>Pickers", "<title>Pop-up")})
    shell = launch("--url=" + server.url("/"))
    window = wait_for(lambda: next(iter(screen.browser_windows()), None),
                      what="the shell's window")
    shell.wait_caption(window, "Pickers")
    yield shell, window, page_probe.page_titled(shell, "Pickers")
    for remaining in screen.browser_windows():
        remaining.close()
    assert shell.wait_exit() == 0


def outcome(page):
    """How the page's last run ended: 'ok ' and its value, or the error's
    name."""
    return wait_for(lambda: (lambda o: None if o == "pending" else o)(
        page_probe.evaluate(page, "window.outcome")), what="the page's run")


def start(page, screen, body):
    """Runs |body| in the page as if just clicked, until the picker in it
    shows its dialog: on a loaded machine the engine may find the click's
    activation expired before it shows one, and the user clicks again."""
    for _ in range(3):
        page_probe.evaluate(page, "run(async () => { %s })" % body,
                            user_gesture=True)
        try:
            wait_for(lambda: screen.dialogs(), timeout=10)
            return
        except AssertionError:
            pass
    raise AssertionError("no dialog came: %s" % outcome(page))


def clicked(page, body):
    """Runs |body| in the page as if just clicked and answers how it ended;
    on a loaded machine the engine may find the click's activation expired
    before it asks for a permission (SecurityError), and the user clicks
    again."""
    for _ in range(3):
        page_probe.evaluate(page, "run(async () => { %s })" % body,
                            user_gesture=True)
        ended = outcome(page)
        if ended != "SecurityError":
            break
    return ended


def dialog(screen, caption):
    shown = screen.wait_dialog(caption)
    keyboard.wait_focus(shown)
    return shown


def answer(screen, xvfb, path, caption, replace=False):
    """Types |path| into the file dialog captioned |caption| and accepts
    it; |replace| answers the question whether to replace it with yes."""
    shown = dialog(screen, caption)
    keyboard.press(xvfb, "ctrl+a")
    keyboard.type_text(xvfb, path)
    keyboard.press(xvfb, "Return")
    if replace:
        wait_for(lambda: len(screen.dialogs()) == 2, what="the question")
        keyboard.press(xvfb, "alt+y")
    wait_for(lambda: shown not in screen.dialogs(), what="the dialog to go")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def save(app, screen, target, write_case, existing):
    shell, _, page = app
    start(page, screen, SAVE + " " + WRITES[write_case])
    answer(screen, shell.xvfb, target, "Save As", replace=existing)
    return outcome(page)


@pytest.mark.parametrize("existing", [True, False],
                         ids=["over-an-existing-file", "to-a-new-file"])
def test_saved_file_holds_exactly_what_the_page_wrote(app, screen, folder,
                                                      existing):
    target = os.path.join(folder, "drawing.bin")
    if existing:
        write(target, OLD)
    assert save(app, screen, target, "whole", existing) == "ok written"
    assert read(target) == CONTENT
    assert os.listdir(folder) == ["drawing.bin"]


@pytest.mark.parametrize("write_case, ended, left", [
    ("whole", "ok written", CONTENT),
    ("empty", "ok written", b""),
    ("aborted", "ok aborted", OLD),
    ("none", "ok picked", OLD),
], ids=["written", "written-empty", "aborted", "never-written"])
def test_an_existing_file_holds_what_the_page_saved_or_its_old_bytes(
        app, screen, folder, write_case, ended, left):
    """The engine empties the chosen file when the picker is answered; the
    shell puts its bytes back unless the page saved over it, even empty."""
    shell, window, _ = app
    target = os.path.join(folder, "drawing.bin")
    write(target, OLD)
    assert save(app, screen, target, write_case, True) == ended
    if write_case != "none":
        # As the page's write ends, its window still open.
        wait_for(lambda: read(target) == left, what="the file's content")
    window.close()
    assert shell.wait_exit() == 0
    assert read(target) == left
    assert os.listdir(folder) == ["drawing.bin"]


def test_a_write_that_fails_says_so_and_leaves_the_old_bytes(app, screen,
                                                             small_disk):
    shell, window, _ = app
    target = os.path.join(small_disk, "drawing.bin")
    write(target, OLD)
    assert save(app, screen, target, "too-large", True) == "QuotaExceededError"
    # Once the failed write's swap file is gone, the old bytes fit again.
    wait_for(lambda: read(target) == OLD, what="the old bytes")
    window.close()
    assert shell.wait_exit() == 0
    assert os.listdir(small_disk) == ["drawing.bin"]
    assert read(target) == OLD


def test_a_cancelled_picker_changes_nothing(app, screen, folder):
    shell, _, page = app
    target = os.path.join(folder, "drawing.bin")
    write(target, OLD)
    for picker in ("showSaveFilePicker", "showOpenFilePicker",
                   "showDirectoryPicker"):
        start(page, screen, "return %s();" % picker)
        keyboard.wait_focus(screen.dialogs()[0])
        keyboard.press(shell.xvfb, "Escape")
        assert outcome(page) == "AbortError", picker
    assert read(target) == OLD
    assert os.listdir(folder) == ["drawing.bin"]


@pytest.mark.parametrize("names", [["one.bin"], ["one.bin", "two.bin"]],
                         ids=["one", "several"])
def test_opened_files_are_read_as_they_are(app, screen, folder, names):
    shell, _, page = app
    contents = {name: CONTENT + name.encode() for name in names}
    for name, data in contents.items():
        write(os.path.join(folder, name), data)
    start(page, screen, "window.handles = await showOpenFilePicker("
          "{multiple: true}); return window.handles.length;")
    dialog(screen, "Open")
    keyboard.press(shell.xvfb, "ctrl+a")
    keyboard.type_text(shell.xvfb, folder + "/")
    keyboard.press(shell.xvfb, "Return")
    keyboard.press(shell.xvfb, "ctrl+a")
    keyboard.type_text(shell.xvfb, " ".join('"%s"' % n for n in names))
    keyboard.press(shell.xvfb, "Return")
    assert outcome(page) == "ok %d" % len(names)
    read_all = ("run(async () => (await Promise.all(window.handles.map("
                "bytesOf))).join(' '))")
    page_probe.evaluate(page, read_all)
    if not READ_GRANTED_AT_PICK:
        assert outcome(page) == "NotAllowedError"
        # The page asks, after a click of the user's, and is granted the
        # files the user picked.
        assert clicked(page, "return (await Promise.all(window.handles.map("
                       "(h) => h.requestPermission({mode: 'read'}))))"
                       ".join(' ');") == "ok " + " ".join(
                           ["granted"] * len(names))
        page_probe.evaluate(page, read_all)
    assert outcome(page) == "ok " + " ".join(
        base64.b64encode(contents[n]).decode() for n in sorted(names))


@pytest.mark.parametrize("agreed", [True, False],
                         ids=["write-agreed", "write-refused"])
def test_a_chosen_folder_is_read_and_written_once_the_user_agrees(
        app, screen, folder, agreed):
    shell, _, page = app
    write(os.path.join(folder, "drawing.bin"), OLD)
    start(page, screen, "window.folder = await showDirectoryPicker();"
          " const names = []; for await (const name of window.folder.keys())"
          " names.push(name); return names.join(' ');")
    answer(screen, shell.xvfb, folder, "Select folder to upload")
    assert outcome(page) == "ok drawing.bin"
    page_probe.evaluate(page, "run(async () => { const h = await"
                        " window.folder.getFileHandle('new.bin',"
                        " {create: true}); const w = await h.createWritable();"
                        " await w.write(content); await w.close();"
                        " return 'written'; })", user_gesture=True)
    dialog(screen, "Save changes?")
    keyboard.press(shell.xvfb, "alt+s" if agreed else "Escape")
    if agreed:
        assert outcome(page) == "ok written"
        assert read(os.path.join(folder, "new.bin")) == CONTENT
    else:
        assert outcome(page) == "NotAllowedError"
        assert os.listdir(folder) == ["drawing.bin"]
    assert read(os.path.join(folder, "drawing.bin")) == OLD


def test_sensitive_places_are_refused_before_anything_is_touched(app, screen):
    """The engine's own list of Chromium's, kept whatever the shell grants:
    the home folder itself, the root, the user's keys."""
    shell, _, page = app
    keys = os.path.join(shell.home, ".ssh")
    os.mkdir(keys)
    write(os.path.join(keys, "authorized_keys"), OLD)
    for place in (shell.home, "/"):
        start(page, screen, "return showDirectoryPicker();")
        answer(screen, shell.xvfb, place, "Select folder to upload")
        assert outcome(page) == "AbortError", place
    start(page, screen, "return showSaveFilePicker();")
    answer(screen, shell.xvfb, os.path.join(keys, "authorized_keys"),
           "Save As", replace=True)
    assert outcome(page) == "AbortError"
    assert read(os.path.join(keys, "authorized_keys")) == OLD


def test_a_handle_sent_on_by_a_closed_window(app, screen, folder):
    shell, window, page = app
    target = os.path.join(folder, "drawing.bin")
    write(target, OLD)
    page_probe.evaluate(page, "window.open('/pop-up', '', 'popup'), 0",
                        user_gesture=True)
    pop_up = page_probe.page_titled(shell, "Pop-up")
    page_probe.evaluate(page, "window.onmessage = (e) => {"
                        " window.handle = e.data; }, 0")
    start(pop_up, screen, "opener.postMessage(await showSaveFilePicker(),"
          " '*'); return 'picked';")
    answer(screen, shell.xvfb, target, "Save As", replace=True)
    assert outcome(pop_up) == "ok picked"
    wait_for(lambda: page_probe.evaluate(page, "!!window.handle"),
             what="the handle")
    page_probe.evaluate(pop_up, "window.close()")
    wait_for(lambda: screen.browser_windows() == [window],
             what="the pop-up to close")
    # Its window went without a write: the file has its bytes again.
    wait_for(lambda: read(target) == OLD, what="the old bytes")
    written = clicked(page, "const w = await window.handle.createWritable();"
                      " await w.write(content); await w.close();"
                      " return 'written';")
    if READ_GRANTED_AT_PICK:
        # These engines grant a picked file to the page's origin, as
        # Chromium does, and ask the shell nothing.
        assert written == "ok written"
        assert read(target) == CONTENT
    else:
        # Qt WebEngine 6.4 asks again, for a page that picked nothing.
        assert written == "NotAllowedError"
        assert read(target) == OLD
    assert os.listdir(folder) == ["drawing.bin"]



@pytest.fixture
def unseen():
    """A folder the user never saw in the dialog."""
    path = tempfile.mkdtemp(prefix="ravelune-unseen-")
    yield path
    shutil.rmtree(path, ignore_errors=True)


def picked_link(folder, unseen, target_in):
    """drawing.bin in |folder|, a symbolic link to the user's file, which
    is below |folder| or in a folder the dialog never showed."""
    below = os.path.join(folder, "elsewhere")
    os.mkdir(below)
    real = os.path.join(below if target_in == "below" else unseen, "real.bin")
    write(real, OLD)
    link = os.path.join(folder, "drawing.bin")
    os.symlink(real, link)
    return link, real


@pytest.mark.parametrize("target_in", ["below", "unseen"])
@pytest.mark.parametrize("write_case, ended, link_left", [
    ("whole", "ok written", CONTENT),
    ("aborted", "ok aborted", None),
    ("none", "ok picked", None),
], ids=["written", "aborted", "never-written"])
def test_a_picked_link_and_the_file_it_leads_to(
        app, screen, folder, unseen, target_in, write_case, ended, link_left):
    """Every engine empties the file the link leads to, and a page that
    saves moves its swap file over the link itself, which becomes the
    page's file; the file it led to gets its old bytes back."""
    shell, window, _ = app
    link, real = picked_link(folder, unseen, target_in)
    assert save(app, screen, link, write_case, True) == ended
    if write_case != "none":
        wait_for(lambda: read(real) == OLD, what="the old bytes")
    window.close()
    assert shell.wait_exit() == 0
    assert read(real) == OLD
    if link_left is None:
        assert os.readlink(link) == real
    else:
        assert not os.path.islink(link)
        assert read(link) == link_left
    assert sorted(os.listdir(folder)) == ["drawing.bin", "elsewhere"]


def test_a_link_pointed_elsewhere_after_the_pick(app, screen, folder,
                                                 unseen):
    """The bytes go back into the file the engine emptied, never into the
    one the link leads to when the window closes."""
    shell, window, _ = app
    link, real = picked_link(folder, unseen, "unseen")
    other = os.path.join(unseen, "other.bin")
    write(other, b"")
    assert save(app, screen, link, "none", True) == "ok picked"
    os.remove(link)
    os.symlink(other, link)
    window.close()
    assert shell.wait_exit() == 0
    assert read(other) == b""
    assert read(real) == OLD


# The largest file the shell keeps (KeptFiles::kLargestKept).
LARGEST_KEPT = 32 * 1024 * 1024


@pytest.mark.parametrize("size, left", [
    (LARGEST_KEPT, "old"), (LARGEST_KEPT + 1, "empty")],
    ids=["largest-kept", "larger"])
def test_a_large_file_aborted(app, screen, folder, size, left):
    """A file larger than the shell keeps stays as the engine leaves it,
    empty; sparse, as the engine only empties it."""
    shell, window, _ = app
    target = os.path.join(folder, "drawing.bin")
    write(target, OLD)
    os.truncate(target, size)
    assert save(app, screen, target, "aborted", True) == "ok aborted"
    window.close()
    assert shell.wait_exit() == 0
    if left == "empty":
        assert os.path.getsize(target) == 0
    else:
        assert os.path.getsize(target) == size
        with open(target, "rb") as f:
            assert f.read(len(OLD)) == OLD
