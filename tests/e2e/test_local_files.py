"""A page from file: may show, embed, frame and open local files of its
application, but cannot read local files by script."""

import base64
import os
import shutil
import tempfile

import pytest

import harness
import page_probe
from error_page import file_not_found, sentence

SAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "sample")
PIXEL = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAE"
    "hQGAhKmMIQAAAABJRU5ErkJggg==")
SECRET = "secret-marker-5a1f"

# Every way of reading a file that the page tries; each answers the text it
# got, or "denied".
READS = {
    "xhr": "new Promise((done) => { const x = new XMLHttpRequest();"
           " x.open('GET', URL); x.onload = () => done(x.responseText);"
           " x.onerror = () => done('denied'); x.send(); })",
    "sync-xhr": "(() => { const x = new XMLHttpRequest();"
                " try { x.open('GET', URL, false); x.send();"
                " return x.responseText; } catch (e) { return 'denied'; }"
                " })()",
    "fetch": "fetch(URL).then((r) => r.text(), () => 'denied')",
    "module": "import(URL).then((m) => JSON.stringify(m), () => 'denied')",
    "json-module": "import(URL, {assert: {type: 'json'}})"
                   ".then((m) => JSON.stringify(m.default), () => 'denied')",
    # A blocked frame never reports its load; look at it after a while.
    "frame": "new Promise((done) => { const f = document.createElement("
             "'iframe'); const read = () => { try { done("
             "f.contentDocument.body.innerText); } catch (e) {"
             " done('denied'); } }; f.onload = read; setTimeout(read, 3000);"
             " f.src = URL; document.body.append(f); })",
    "pop-up": "new Promise((done) => { const w = window.open(URL);"
              " if (!w) { done('no window'); return; }"
              " setTimeout(() => { try { done(w.document.body.innerText); }"
              " catch (e) { done('denied'); } w.close(); }, 1500); })",
    "image": "new Promise((done) => { const i = new Image();"
             " i.onload = () => { const c = document.createElement('canvas');"
             " const g = c.getContext('2d'); g.drawImage(i, 0, 0);"
             " try { done(g.getImageData(0, 0, 1, 1).data.join()); }"
             " catch (e) { done('denied'); } };"
             " i.onerror = () => done('denied'); i.src = URL; })",
    "worker": "new Promise((done) => { try { const w = new Worker(URL);"
              " w.onerror = () => done('denied');"
              " w.onmessage = (e) => done(e.data); }"
              " catch (e) { done('denied'); } })",
}


@pytest.fixture
def app():
    """An application folder beside a folder of the user's other files."""
    root = tempfile.mkdtemp(prefix="ravelune-files-")
    app_dir = os.path.join(root, "app")
    other = os.path.join(root, "other")
    os.mkdir(app_dir)
    os.mkdir(other)
    files = {
        "app/index.html":
            "<!DOCTYPE html><title>Local app</title>"
            "<link rel='stylesheet' href='style.css'>"
            "<img id='pixel' src='pixel.png'>"
            "<img id='linked' src='linked.png'>"
            "<script src='classic.js'></script>"
            "<p><a id='next' href='pages/next.html'>next</a></p>",
        "app/style.css": "body { margin-left: 17px; }",
        "app/classic.js": "window.classicRan = true;",
        "app/pages/next.html": "<title>Next page</title>"
                               "<img id='up' src='../pixel.png'>",
        "other/secret.txt": SECRET,
        "other/secret.json": '"%s"' % SECRET,
        "other/secret.mjs": "export default '%s';" % SECRET,
        "other/worker.js": "postMessage('%s');" % SECRET,
    }
    harness.write_files(root, files)
    for folder in (app_dir, other):
        with open(os.path.join(folder, "pixel.png"), "wb") as f:
            f.write(PIXEL)
    # Links the folder's owner put there are followed, as web servers do.
    os.symlink(os.path.join(other, "pixel.png"),
               os.path.join(app_dir, "linked.png"))
    yield root
    shutil.rmtree(root, ignore_errors=True)


def start(launch, root):
    shell = launch("--url=file://%s/app/index.html" % root)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Local app")
    return shell, window, page_probe.page_titled(shell, "Local app")


def test_the_pages_own_files_load_as_in_chromium(launch, app):
    shell, window, page = start(launch, app)
    assert page_probe.evaluate(page, "document.getElementById('pixel')"
                               ".naturalWidth") == 1
    assert page_probe.evaluate(page, "document.getElementById('linked')"
                               ".naturalWidth") == 1
    assert page_probe.evaluate(page, "window.classicRan") is True
    assert page_probe.evaluate(
        page, "getComputedStyle(document.body).marginLeft") == "17px"
    page_probe.click_element(page, "#next")
    shell.wait_caption(window, "Next page")
    next_page = page_probe.page_titled(shell, "Next page")
    assert page_probe.evaluate(next_page, "document.getElementById('up')"
                               ".naturalWidth") == 1
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("how", sorted(READS))
def test_script_cannot_read_other_local_files(launch, app, how):
    shell, window, page = start(launch, app)
    name = {"json-module": "secret.json", "module": "secret.mjs",
            "worker": "worker.js", "image": "pixel.png"}
    targets = ["file://%s/other/%s" % (app, name.get(how, "secret.txt"))]
    if os.path.exists("/etc/hostname") and how not in name:
        targets.append("file:///etc/hostname")
    for url in targets:
        # As if the user had clicked: a pop-up opens only then.
        got = page_probe.evaluate(page, READS[how].replace(
            "URL", "'%s'" % url), user_gesture=True)
        # A refused window or frame may show the shell's error page, which
        # names only the address the page asked for.
        refused = sentence(url, "ERR_ACCESS_DENIED", -10)
        assert got in ("denied", "", refused), "%s of %s read %r" % (
            how, url, got)
        if url.endswith("hostname"):
            with open("/etc/hostname", encoding="utf-8") as f:
                assert f.read().strip() not in got
    assert shell.is_running()
    for remaining in shell.windows():
        remaining.close()
    assert shell.wait_exit() == 0


def test_script_cannot_read_the_apps_own_files_either(launch, app):
    shell, window, page = start(launch, app)
    for how in ("xhr", "fetch"):
        got = page_probe.evaluate(page, READS[how].replace(
            "URL", "'classic.js'"))
        assert got == "denied", how
    window.close()
    assert shell.wait_exit() == 0


def test_the_sample_app_opens_its_pop_up_and_shows_its_error_page(launch):
    index = os.path.realpath(os.path.join(SAMPLE, "index.html"))
    shell = launch("--url=file://" + index)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Ravelune sample")
    page = page_probe.page_titled(shell, "Ravelune sample")
    page_probe.click_element(page, "#popup")
    windows = shell.wait_windows(2)
    popup = next(w for w in windows if w != window)
    shell.wait_caption(popup, "Sample pop-up")
    popup_page = page_probe.page_titled(shell, "Sample pop-up")
    # Its stylesheet applies: the sample's own font.
    assert "sans-serif" in page_probe.evaluate(
        popup_page, "getComputedStyle(document.body).fontFamily")
    popup.close()
    shell.wait_windows(1)
    page_probe.click_element(page, "a[href='missing.html']")
    missing = "file://" + os.path.join(os.path.dirname(index), "missing.html")
    shell.wait_text(file_not_found(missing))
    window.close()
    assert shell.wait_exit() == 0
