"""A local page reaches web servers as Chromium's `file:` pages do: what it
embeds loads and is used, what it reads goes through CORS with an opaque
origin, and what a server did not share stays unreadable by every way a
page has to look into a response."""

import io
import json
import os
import shutil
import struct
import tempfile
import wave
import zlib

import pytest

import harness
import page_probe
import chromium_app
import devtools
from loopback_server import LoopbackServer, QuietHandler, send_body, served

FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
SHARE = (("Access-Control-Allow-Origin", "*"),)


def wav():
    """A tenth of a second of silence."""
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(8000)
        w.writeframes(b"\x80" * 800)
    return out.getvalue()


def png(width, height):
    """A small opaque red PNG."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    rows = b"".join(b"\0" + b"\xff\0\0" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0,
                                       0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


# Path: (content type, body, headers). Only /shared, /events and
# /to-private share their answer with other origins; the font must, as
# fonts load by CORS.
RESOURCES = {
    "/script.js": ("text/javascript", "window.scriptRan = true;", ()),
    "/image.png": ("image/png", png(3, 2), ()),
    "/style.css": ("text/css", "#styled { width: 123px; }", ()),
    "/font.ttf": ("font/ttf", None, SHARE),
    "/private-font.ttf": ("font/ttf", None, ()),
    "/sound.wav": ("audio/wav", wav(), ()),
    "/frame.html": ("text/html", "<body>frame-secret<script>"
                    "parent.postMessage('frame-loaded', '*');</script>", ()),
    "/shared": ("text/plain", "shared-text", SHARE),
    "/private": ("text/plain", "private-text", ()),
    "/events": ("text/event-stream", "data: streamed\n\n", SHARE),
    # A shared answer that sends the reader on to the private one.
    "/to-private": ("text/plain", "", SHARE + (("Location", "/private"),)),
}


class WebServer(LoopbackServer):
    """Serves RESOURCES and records each request's method, path and Origin
    header."""

    def __init__(self):
        self.requests = requests = []

        class Handler(QuietHandler):
            def record(self):
                requests.append((self.command, self.path,
                                 self.headers.get("Origin")))

            def do_POST(self):
                self.record()
                self.rfile.read(int(self.headers.get("Content-Length", 0)))
                self.send_response(204)
                self.end_headers()

            def do_GET(self):
                self.record()
                if self.path not in RESOURCES:
                    self.send_error(404)
                    return
                kind, body, headers = RESOURCES[self.path]
                if body is None:
                    with open(FONT, "rb") as f:
                        body = f.read()
                moved = any(name == "Location" for name, _ in headers)
                send_body(self, 302 if moved else 200, body, kind, headers)

        super().__init__(Handler)

    def received(self, method, path):
        return [r for r in self.requests if r[:2] == (method, path)]


PAGE = """<!DOCTYPE html><title>Local app</title>
<link rel="stylesheet" href="%(s)s/style.css">
<style>@font-face { font-family: probe; src: url(%(s)s/font.ttf); }
@font-face { font-family: private; src: url(%(s)s/private-font.ttf); }</style>
<body><div id="styled" style="font-family: probe">text</div>
<script>
window.frameSaid = new Promise((done) => addEventListener('message',
    (e) => { if (typeof e.data === 'string') done(e.data); }));
// Says goodbye the way the test picked (see GOODBYES).
addEventListener('pagehide', () => {
  if (window.goodbye === 'beacon')
    navigator.sendBeacon('%(s)s/beacon', 'data');
  if (window.goodbye === 'keepalive')
    fetch('%(s)s/keepalive', {method: 'POST', body: 'data', keepalive: true});
});
</script>
<script src="%(s)s/script.js"></script>
<img id="image" src="%(s)s/image.png">
<audio id="sound" src="%(s)s/sound.wav" preload="auto"></audio>
<iframe id="frame" src="%(s)s/frame.html"></iframe>
<a id="ping" href="#pinged" ping="%(s)s/ping">ping</a>
"""

# Each case answers what the page got: a value read, "used", or "refused".
# A read that does not settle within a few seconds answers "silent".
CASES = {
    "script": "window.scriptRan ? 'used' : 'not used'",
    "image": "document.getElementById('image').naturalWidth === 3"
             " ? 'used' : 'not used'",
    "stylesheet": "getComputedStyle(document.getElementById('styled')).width"
                  " === '123px' ? 'used' : 'not used'",
    "font": "document.fonts.load('16px probe').then((faces) =>"
            " faces.length && faces[0].status === 'loaded'"
            " ? 'used' : 'not used')",
    "private-font": "document.fonts.load('16px private').then((faces) =>"
                    " faces.length && faces[0].status === 'loaded'"
                    " ? 'used' : 'not used')",
    "media": "new Promise((done) => { const a = document.getElementById("
             "'sound'); if (a.readyState >= 1) done(a.duration);"
             " a.onloadedmetadata = () => done(a.duration);"
             " a.onerror = () => done('not used'); })",
    "frame": "frameSaid",
    "frame-document": "document.getElementById('frame').contentWindow"
                      ".document.body.innerText",
    "fetch-shared": "fetch(S + '/shared').then((r) => r.text())",
    "fetch-private": "fetch(S + '/private').then((r) => r.text())",
    "fetch-private-no-cors": "fetch(S + '/private', {mode: 'no-cors'})"
                             ".then((r) => r.type + ':' + r.status + ':')"
                             ".then(async (t) => t + await (await fetch("
                             "S + '/private', {mode: 'no-cors'})).text())",
    "fetch-redirected-private": "fetch(S + '/to-private').then((r) =>"
                                " r.text())",
    "xhr-shared": "xhr(S + '/shared')",
    "xhr-private": "xhr(S + '/private')",
    "event-source": "new Promise((ok, no) => { const e = new EventSource("
                    "S + '/events'); e.onmessage = (m) => { e.close();"
                    " ok(m.data); }; e.onerror = () => { e.close(); no(); };"
                    " })",
    "canvas-pixels": "(() => { const c = document.createElement('canvas');"
                     " const g = c.getContext('2d'); g.drawImage("
                     "document.getElementById('image'), 0, 0);"
                     " return String(g.getImageData(0, 0, 1, 1).data); })()",
    "css-rules": "document.styleSheets[0].cssRules[0].cssText",
    "worker-fetch-shared": "inWorker(\"fetch(S + '/shared').then((r) =>"
                           " r.text())\")",
    "worker-fetch-private": "inWorker(\"fetch(S + '/private').then((r) =>"
                            " r.text())\")",
    "worker-xhr-private": "inWorker('xhr(S + \"/private\")')",
    "srcdoc-frame-fetch-private": "inFrame(\"fetch(S + '/private').then("
                                  "(r) => r.text())\")",
}

# Chromium's `file:` page.
EXPECTED = {
    "script": "used", "image": "used", "stylesheet": "used", "font": "used",
    "private-font": "refused", "media": "0.1",
    "frame": "frame-loaded", "frame-document": "refused",
    "fetch-shared": "shared-text", "fetch-private": "refused",
    "fetch-private-no-cors": "opaque:0:", "fetch-redirected-private": "refused",
    "xhr-shared": "shared-text",
    "xhr-private": "refused", "event-source": "streamed",
    "canvas-pixels": "refused", "css-rules": "refused",
    "worker-fetch-shared": "shared-text", "worker-fetch-private": "refused",
    "worker-xhr-private": "refused", "srcdoc-frame-fetch-private": "refused",
}

XHR = ("const xhr = (url) => new Promise((ok, no) => {"
       " const x = new XMLHttpRequest(); x.open('GET', url);"
       " x.onload = () => ok(x.responseText); x.onerror = no; x.send(); });")
# Runs a job in a fresh context (a worker, a srcdoc frame) and answers what
# it got there; the job's failure answers "refused".
RUNNER = (XHR + "const run = (job, send) => Promise.resolve().then(() =>"
          " (0, eval)(job)).then(String, () => 'refused').then(send);")
HELPERS = XHR + """
const inWorker = (job) => new Promise((done) => {
  const w = new Worker(URL.createObjectURL(new Blob([%(worker)s],
      {type: 'text/javascript'})));
  w.onmessage = (e) => done(e.data);
  w.postMessage([S, job]);
});
const inFrame = (job) => new Promise((done) => {
  const f = document.createElement('iframe');
  f.srcdoc = %(frame)s;
  addEventListener('message', function on(e) {
    if (e.source !== f.contentWindow) return;
    removeEventListener('message', on); done(e.data); });
  f.onload = () => f.contentWindow.postMessage([S, job], '*');
  document.body.append(f);
});
""" % {"worker": json.dumps(RUNNER + "onmessage = (e) => { self.S = e.data[0];"
                            " run(e.data[1], postMessage); };"),
       "frame": json.dumps("<script>" + RUNNER + "onmessage = (e) => {"
                           " window.S = e.data[0]; run(e.data[1],"
                           " (v) => parent.postMessage(v, '*')); };"
                           "</script>")}


LOADED = ("new Promise((done) => document.readyState === 'complete'"
          " ? done() : addEventListener('load', done))")


def read_all(page, server_url):
    """What each case got on |page|, all cases at once."""
    cases = ",".join("[%r, () => %s]" % (name, job)
                     for name, job in CASES.items())
    return page_probe.evaluate(page, """(async () => {
      const S = %r;
      %s
      await %s;
      const got = {};
      for (const [name, job] of [%s]) {
        got[name] = await Promise.race([
            Promise.resolve().then(job).then(String, () => 'refused'),
            new Promise((done) => setTimeout(() => done('silent'), 5000))]);
      }
      return got;
    })()""" % (server_url, HELPERS, LOADED, cases))


web = served(WebServer)


@pytest.fixture
def app(web):
    """A local application whose page uses the web server."""
    root = tempfile.mkdtemp(prefix="ravelune-web-")
    harness.write_files(root, {"index.html": PAGE % {"s": web.url("")}})
    yield os.path.join(root, "index.html")
    shutil.rmtree(root, ignore_errors=True)


def start_shell(launch, path, *switches):
    shell = launch("--url=file://" + path, *switches)
    shell.wait_caption(shell.wait_windows(1)[0], "Local app")
    return shell, page_probe.page_titled(shell, "Local app")


def chromium_page(chromium):
    """Chromium's page once the app's document is in it."""
    return harness.wait_for(lambda: next(
        (t for t in devtools.page_targets(chromium.port)
         if t["title"] == "Local app"), None), what="chromium's app page")


def check_table(page, web, origin):
    got = read_all(page, web.url(""))
    assert got == EXPECTED
    # Every embedded resource was asked for, and reads came with the origin
    # of a local page: opaque in Chromium, the engine's one origin of every
    # local document in the shell.
    for path in ("/script.js", "/image.png", "/style.css", "/font.ttf",
                 "/sound.wav", "/frame.html"):
        assert web.received("GET", path), path
    assert {r[2] for r in web.received("GET", "/shared")} == {origin}


def test_a_local_page_uses_the_web_as_chromium_does(launch, app, web):
    # The page's console reaches standard error only when asked for.
    shell, page = start_shell(launch, app, "--enable-logging=stderr")
    check_table(page, web, "file://")
    for window in shell.windows():
        window.close()
    assert shell.wait_exit() == 0
    # A refused read is said on the page's console in Chromium's words.
    assert ("Access to fetch at '%s' from origin 'file://' has been blocked"
            " by CORS policy" % web.url("/private")) in shell.output[1]


@pytest.mark.skipif(not chromium_app.BINARY,
                    reason="chromium is not installed (apt-get install chromium)")
def test_chromium_s_local_page_gets_the_same(xvfb, app, web):
    with chromium_app.ChromiumApp(xvfb, "file://" + app) as chromium:
        check_table(chromium_page(chromium), web, "null")


# One request a closing page sends: with Qt WebEngine 6.10 a second one from
# the same handler may be refused (see README's Limitations).
GOODBYES = ("beacon", "keepalive")


@pytest.mark.parametrize("goodbye", GOODBYES)
def test_last_requests_and_pings_of_a_local_page_are_sent(launch, app, web,
                                                          goodbye):
    shell, page = start_shell(launch, app)
    page_probe.evaluate(page, LOADED + ".then(() => { window.goodbye = %r; })"
                        % goodbye)
    page_probe.click_element(page, "#ping")
    harness.wait_for(lambda: web.received("POST", "/ping"), what="the ping")
    for window in shell.windows():
        window.close()
    assert shell.wait_exit() == 0
    # The run ended only once the closed page's goodbyes were received.
    posted = {r[1] for r in web.requests if r[0] == "POST"}
    assert posted == {"/ping", "/" + goodbye}
