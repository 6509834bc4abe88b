"""The page the bench loads, its pop-ups, and the loopback server that
serves them."""

import threading
import urllib.parse

from loopback_server import LoopbackServer, QuietHandler, send_body

TITLE = "Ravelune bench"
POPUP_TITLE = "Ravelune bench pop-up %d"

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


class PageServer(LoopbackServer):
    """Serves the pages on loopback; /go?run=K waits until run K asks."""

    def __init__(self):
        self.events = {}
        self.lock = threading.Lock()
        owner = self

        class Handler(QuietHandler):
            def do_GET(self):
                url = urllib.parse.urlsplit(self.path)
                query = urllib.parse.parse_qs(url.query)
                if url.path == "/index.html":
                    body = PAGE % {"title": TITLE}
                elif url.path == "/popup.html":
                    body = POPUP % POPUP_TITLE
                elif url.path == "/go":
                    run = query.get("run", [""])[0]
                    if not owner.event(run).wait(120):
                        self.send_error(504)
                        return
                    body = "go"
                else:
                    self.send_error(404)
                    return
                send_body(self, 200, body,
                          headers=[("Cache-Control", "no-store")])

        super().__init__(Handler)

    def event(self, run):
        with self.lock:
            return self.events.setdefault(run, threading.Event())

    def release(self, run):
        self.event(str(run)).set()

    def page_url(self, run, popups):
        query = "?run=%d" % run
        if popups:
            query += "&popups=%d" % popups
        return self.url("/index.html" + query)

    def stop(self):
        with self.lock:
            for event in self.events.values():
                event.set()
        super().stop()
