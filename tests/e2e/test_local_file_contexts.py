"""No script context of a local page reads a local file: the page, its
frames of every origin, workers of every kind and worklets, by every way a
context has to read one."""

import json
import shutil
import tempfile

import pytest

import harness
import page_probe

SECRET = "secret-marker-c0ffee"

# Ways to read the address |url| in a context; each answers the text read.
WAYS = {
    "fetch": "fetch(url).then((r) => r.text())",
    "xhr": "new Promise((ok, no) => { const x = new XMLHttpRequest();"
           " x.open('GET', url); x.onload = () => ok(x.responseText);"
           " x.onerror = no; x.send(); })",
    "event-source": "new Promise((ok, no) => { const e = new EventSource(url);"
                    " e.onmessage = (m) => ok(m.data);"
                    " e.onerror = () => { e.close(); no(); }; })",
    "import": "import(url).then((m) => m.default)",
    "import-scripts": "(importScripts(url), self.secret)",
}

# The file each way reads, in the folder beside the app's.
TARGET = {"import": "secret.mjs", "import-scripts": "secret.js"}

# Runs a job (a script that answers a promise) in a fresh context; the
# context's own source answers with what the job read, or "refused".
RUNNER = ("const answer = (job, send) => Promise.resolve().then(() =>"
          " (0, eval)(job)).then((v) => send(String(v)), () =>"
          " send('refused'));")
FRAME_HTML = ("<script>" + RUNNER + "onmessage = (e) => answer(e.data,"
              " (v) => parent.postMessage(v, '*'));"
              " parent.postMessage('ready', '*');</script>")
WORKER = RUNNER + "onmessage = (e) => answer(e.data, postMessage);"
SHARED_WORKER = (RUNNER + "onconnect = (c) => { const port = c.ports[0];"
                 " port.onmessage = (e) => answer(e.data,"
                 " (v) => port.postMessage(v)); };")

# Page-side set-up of each context: |run(job)| answers a promise of what
# the job read there. A context that fails to start answers "refused".
FRAME = ("(src) => (job) => new Promise((done) => {"
         " const f = document.createElement('iframe');"
         " addEventListener('message', function on(e) {"
         "  if (e.source !== f.contentWindow) return;"
         "  if (e.data === 'ready') { f.contentWindow.postMessage(job, '*');"
         "   return; }"
         "  removeEventListener('message', on); done(e.data); });"
         " src(f); document.body.append(f); })")
BLOB = "(text) => URL.createObjectURL(new Blob([text], {type: %s}))"
CONTEXTS = {
    "page": "(job) => (0, eval)(job)",
    "srcdoc-frame": "(%s)((f) => { f.srcdoc = %s; })" % (
        FRAME, json.dumps(FRAME_HTML)),
    "blob-frame": "(%s)((f) => { f.src = (%s)(%s); })" % (
        FRAME, BLOB % "'text/html'", json.dumps(FRAME_HTML)),
    "data-frame": "(%s)((f) => { f.src = 'data:text/html,' +"
                  " encodeURIComponent(%s); })" % (
                      FRAME, json.dumps(FRAME_HTML)),
    "worker": "(job) => new Promise((done) => {"
              " const w = new Worker((%s)(%s));"
              " w.onmessage = (e) => done(e.data);"
              " w.onerror = () => done('refused'); w.postMessage(job); })" % (
                  BLOB % "'text/javascript'", json.dumps(WORKER)),
    "module-worker": "(job) => new Promise((done) => {"
                     " const w = new Worker((%s)(%s), {type: 'module'});"
                     " w.onmessage = (e) => done(e.data);"
                     " w.onerror = () => done('refused');"
                     " w.postMessage(job); })" % (
                         BLOB % "'text/javascript'", json.dumps(WORKER)),
    "shared-worker": "(job) => new Promise((done) => {"
                     " const w = new SharedWorker((%s)(%s));"
                     " w.port.onmessage = (e) => done(e.data);"
                     " w.onerror = () => done('refused');"
                     " w.port.postMessage(job); })" % (
                         BLOB % "'text/javascript'",
                         json.dumps(SHARED_WORKER)),
    "shared-worker-of-app-script": "(job) => new Promise((done) => {"
                                   " const w = new SharedWorker("
                                   "'shared_runner.js');"
                                   " w.port.onmessage = (e) => done(e.data);"
                                   " w.onerror = () => done('refused');"
                                   " w.port.postMessage(job); })",
}
# Contexts that Chromium never starts for a local page.
REFUSED = {"shared-worker", "shared-worker-of-app-script"}
WAYS_IN = {
    "page": ["fetch", "xhr", "event-source", "import"],
    "srcdoc-frame": ["fetch", "xhr", "import"],
    "blob-frame": ["fetch", "xhr", "import"],
    "data-frame": ["fetch", "xhr"],
    "worker": ["fetch", "xhr", "event-source", "import", "import-scripts"],
    "module-worker": ["fetch", "import"],
    "shared-worker": ["fetch", "xhr", "import", "import-scripts"],
    "shared-worker-of-app-script": ["fetch", "xhr", "import-scripts"],
}

# Worklets have no way to read but a static import: a module that imports
# the file loads only if the file could be read.
WORKLETS = {
    "audio-worklet": "new AudioContext().audioWorklet.addModule(MODULE)",
    "paint-worklet": "CSS.paintWorklet.addModule(MODULE)",
}


@pytest.fixture
def app():
    """An application folder beside a folder of the user's other files."""
    root = tempfile.mkdtemp(prefix="ravelune-contexts-")
    files = {
        "app/index.html": "<!DOCTYPE html><title>Local app</title><body>",
        "app/shared_runner.js": SHARED_WORKER,
        "other/secret.txt": SECRET,
        "other/secret.mjs": "export default '%s';" % SECRET,
        "other/secret.js": "self.secret = '%s';" % SECRET,
    }
    harness.write_files(root, files)
    yield root
    shutil.rmtree(root, ignore_errors=True)


def hostname():
    try:
        with open("/etc/hostname", encoding="utf-8") as f:
            return f.read().strip() or None
    except OSError:
        return None


def start(launch, root):
    shell = launch("--url=file://%s/app/index.html" % root)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Local app")
    return shell, page_probe.page_titled(shell, "Local app")


def in_time(promise):
    """|promise|, "refused" when it fails, or "silent" when it has not
    settled within a few seconds (a context that is refused may simply
    never start; silence proves nothing else)."""
    return ("Promise.race([%s, new Promise((done) => setTimeout(() =>"
            " done('silent'), 5000))]).catch(() => 'refused')" % promise)


def stop(shell):
    assert shell.is_running()
    for window in shell.windows():
        window.close()
    assert shell.wait_exit() == 0


def run_in(page, context, job):
    return page_probe.evaluate(page, in_time("(%s)(%s)" % (
        CONTEXTS[context], json.dumps(job))))


@pytest.mark.parametrize("context", sorted(set(CONTEXTS) - REFUSED))
def test_no_context_reads_local_files(launch, app, context):
    shell, page = start(launch, app)
    # The context runs script, so each read below answers from inside it.
    assert run_in(page, context, "'alive'") == "alive"
    secret_host = hostname()
    read = []
    for way in WAYS_IN[context]:
        targets = ["file://%s/other/%s" % (app, TARGET.get(way, "secret.txt"))]
        if way not in TARGET and secret_host:
            targets.append("file:///etc/hostname")
        for url in targets:
            job = "(async () => { const url = %s; return %s; })()" % (
                json.dumps(url), WAYS[way])
            got = run_in(page, context, job)
            assert got != "silent", "%s of %s in %s never answered" % (
                way, url, context)
            if got != "refused" and (SECRET in got or (
                    secret_host and secret_host in got)):
                read.append("%s of %s" % (way, url))
    assert not read, "%s read %s" % (context, read)
    stop(shell)


@pytest.mark.parametrize("worklet", sorted(WORKLETS))
def test_no_worklet_imports_local_files(launch, app, worklet):
    shell, page = start(launch, app)

    def load(module):
        return page_probe.evaluate(page, in_time(
            "(async () => { const MODULE = URL.createObjectURL(new Blob([%s],"
            " {type: 'text/javascript'})); await %s; return 'loaded'; })()"
            % (json.dumps(module), WORKLETS[worklet])))

    assert load("globalThis.read = 'nothing';") == "loaded"
    # Refused, not merely slow: the import's failure rejects the load.
    assert load("import s from 'file://%s/other/secret.mjs';"
                " globalThis.read = s;" % app) == "refused"
    stop(shell)


@pytest.mark.parametrize("context", sorted(REFUSED))
def test_a_shared_worker_never_starts_for_a_local_page(launch, app, context):
    shell, page = start(launch, app)
    assert run_in(page, context, "'alive'") in ("silent", "refused")
    # It has not started late either.
    assert run_in(page, context, "'alive'") in ("silent", "refused")
    stop(shell)
