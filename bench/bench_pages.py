"""The page the bench loads, its pop-ups, the apps in bench/apps, and the
loopback server that serves them."""

import mimetypes
import os
import threading
import urllib.parse

from loopback_server import LoopbackServer, QuietHandler, send_body

TITLE = "Ravelune bench"
POPUP_TITLE = "Ravelune bench pop-up %d"
CYCLES_DONE_TITLE = "Ravelune bench cycles done"

# The apps' pages set these captions (bench/apps/ready.js).
APP_READY_TITLE = "Ravelune bench app ready"
APP_FAILED_TITLE = "Ravelune bench app failed: "

APPS_DIR = os.path.join(os.path.dirname(os.path.realpath(__file__)), "apps")
# Each app's page in APPS_DIR, and whether it needs the libraries npm
# installs there.
APPS = {"monaco": True, "mermaid": True, "workload": False}
# bench/run_bench.sh copies package-lock.json here once npm ci installed it.
INSTALLED_LOCK = os.path.join(APPS_DIR, "node_modules", ".ravelune-lock")

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>%(title)s</title>
<style>body{font:16px sans-serif;margin:2em}</style></head>
<body><h1>Bench page</h1><p>A small local page.</p>
<script>
// Pop-ups open when the bench answers /go, so the page can be measured
// before and after them in the same run.
const q = new URLSearchParams(location.search);
const n = Number(q.get('popups') || 0);
if (n > 0) {
  fetch('/go?run=' + q.get('run')).then(r => r.text()).then(() => {
    for (let i = 0; i < n; i++)
      window.open('popup.html?n=' + i, 'popup' + i,
                  'popup,width=320,height=240,left=' + (40 * i) + ',top=0');
  });
}
// Then, when the bench answers /cycles, pop-ups that close themselves as
// soon as they loaded, one after the other.
const cycles = Number(q.get('cycles') || 0);
async function runCycles() {
  await fetch('/cycles?run=' + q.get('run'));
  for (let i = 0; i < cycles; i++) {
    const w = window.open('cycle.html', 'cycle' + i,
                          'popup,width=200,height=150');
    await new Promise(done => {
      const check = setInterval(() => {
        if (!w || w.closed) {
          clearInterval(check);
          done();
        }
      }, 5);
    });
  }
  document.title = '%(cycles_done)s';
}
if (cycles > 0)
  runCycles();
</script></body></html>
"""

CYCLE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>cycle</title></head>
<body><script>
addEventListener('load', () => setTimeout(() => window.close(), 0));
</script></body></html>
"""

# The title is set by script so each pop-up also shows the caption
# following a title change.
POPUP = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>pop-up loading</title></head>
<body><p>Pop-up</p>
<script>
document.title = '%s'.replace('%%d', new URLSearchParams(location.search).get('n'));
</script></body></html>
"""


def libraries_installed():
    """Whether bench/apps/node_modules holds what package-lock.json pins."""
    try:
        with open(os.path.join(APPS_DIR, "package-lock.json"), "rb") as a, \
                open(INSTALLED_LOCK, "rb") as b:
            return a.read() == b.read()
    except OSError:
        return False


class PageServer(LoopbackServer):
    """Serves the pages on loopback; /go?run=K waits until run K asks."""

    def __init__(self):
        self.events = {}
        self.page_times = {}
        self.lock = threading.Lock()
        owner = self

        class Handler(QuietHandler):
            def do_GET(self):
                url = urllib.parse.urlsplit(self.path)
                query = urllib.parse.parse_qs(url.query)
                if url.path == "/index.html":
                    body = PAGE % {"title": TITLE,
                                   "cycles_done": CYCLES_DONE_TITLE}
                elif url.path == "/cycle.html":
                    body = CYCLE
                elif url.path == "/popup.html":
                    body = POPUP % POPUP_TITLE
                elif url.path.startswith("/apps/"):
                    owner.send_app_file(self, urllib.parse.unquote(
                        url.path[len("/apps/"):]))
                    return
                elif url.path in ("/go", "/cycles"):
                    run = url.path[1:] + query.get("run", [""])[0]
                    if not owner.event(run).wait(300):
                        self.send_error(504)
                        return
                    body = "go"
                else:
                    self.send_error(404)
                    return
                send_body(self, 200, body,
                          headers=[("Cache-Control", "no-store")])

            def do_POST(self):
                url = urllib.parse.urlsplit(self.path)
                query = urllib.parse.parse_qs(url.query)
                self.rfile.read(int(self.headers.get("Content-Length", 0)))
                if url.path != "/page-time":
                    self.send_error(404)
                    return
                try:
                    owner.note_page_time(int(query["run"][0]),
                                         float(query["ms"][0]))
                except (KeyError, ValueError):
                    self.send_error(400)
                    return
                send_body(self, 200, "")

        super().__init__(Handler)

    def event(self, run):
        with self.lock:
            return self.events.setdefault(run, threading.Event())

    def release(self, run):
        """Lets run |run|'s page open its pop-ups."""
        self.event("go%d" % run).set()

    def release_cycles(self, run):
        """Lets run |run|'s page start its open-and-close cycles."""
        self.event("cycles%d" % run).set()

    @staticmethod
    def send_app_file(handler, name):
        """Answers with the file |name| of APPS_DIR, the apps' libraries
        among them."""
        path = os.path.realpath(os.path.join(APPS_DIR, name))
        if not path.startswith(APPS_DIR + os.sep) or not os.path.isfile(path):
            handler.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        content_type = mimetypes.guess_type(path)[0] or \
            "application/octet-stream"
        send_body(handler, 200, body, content_type,
                  headers=[("Cache-Control", "no-store")])

    def note_page_time(self, run, ms):
        with self.lock:
            self.page_times[run] = ms
        self.event("page-time%d" % run).set()

    def page_time(self, run, timeout):
        """What run |run|'s app page reported as its own time, from the
        start of its navigation to ready, in ms; None if it did not within
        |timeout| seconds."""
        if not self.event("page-time%d" % run).wait(timeout):
            return None
        with self.lock:
            return self.page_times.get(run)

    def app_url(self, run, app):
        return self.url("/apps/%s.html?run=%d" % (app, run))

    def page_url(self, run, popups, cycles=0):
        query = "?run=%d" % run
        if popups:
            query += "&popups=%d" % popups
        if cycles:
            query += "&cycles=%d" % cycles
        return self.url("/index.html" + query)

    def stop(self):
        with self.lock:
            for event in self.events.values():
                event.set()
        super().stop()
