"""A closing page's last requests: beacons and keep-alive fetches sent as
a window closes reach their server before the run ends."""

import socket
import threading
import time

import pytest

from harness import PageServer, wait_for

EVENTS = ("beforeunload", "pagehide", "visibilitychange", "unload")
METHODS = ("beacon", "fetch")

# Each page says goodbye both ways on each event, to paths that name the
# window (|who|). With close=self it closes itself shortly after loading;
# with close=after-opener once its opener has gone; with open, it opens a
# pop-up that is named "popup".
PAGE = """<title>%(who)s</title><script>
const query = new URLSearchParams(location.search);
function goodbye(event) {
  navigator.sendBeacon('/%(who)s/beacon-' + event, 'data');
  fetch('/%(who)s/fetch-' + event,
        {method: 'POST', body: 'data', keepalive: true}).catch(() => {});
}
for (const event of %(events)s) {
  (event === 'visibilitychange' ? document : window)
      .addEventListener(event, () => goodbye(event));
}
const close = query.get('close');
if (close === 'self')
  setTimeout(() => window.close(), 300);
if (close === 'after-opener') {
  setInterval(() => { if (!window.opener || window.opener.closed)
                        window.close(); }, 50);
}
if (query.has('open'))
  window.open('/popup?' + query.get('open'), '_blank', 'width=400,height=300');
</script>"""


def page(who):
    return PAGE % {"who": who, "events": list(EVENTS)}


def goodbyes(who):
    return {"/%s/%s-%s" % (who, method, event)
            for method in METHODS for event in EVENTS}


CASES = {
    # The only window, closed by the window manager.
    "window-manager": ("/first", ["first"], goodbyes("first")),
    # The only window, closed by its own page: as in Chromium, that asks the
    # page first, beforeunload and all.
    "window.close": ("/first?close=self", [], goodbyes("first")),
    # A pop-up that the window manager closes after its opener.
    "popup-last": ("/first?open=", ["first", "popup"],
                   goodbyes("first") | goodbyes("popup")),
    # A pop-up that closes itself once its opener has gone.
    "popup-closes-itself-last": (
        "/first?open=close=after-opener", ["first"],
        goodbyes("first") | goodbyes("popup")),
    # The first window, closed after its pop-up.
    "first-window-last": ("/first?open=", ["popup", "first"],
                          goodbyes("first") | goodbyes("popup")),
}


@pytest.mark.parametrize("case", list(CASES))
def test_last_requests_reach_the_server(launch, case):
    # |steps| names the windows that the window manager closes, in order.
    start, steps, expected = CASES[case]
    # The server answers by path and query alike.
    server = PageServer({
        "/first": page("first"),
        "/first?close=self": page("first"),
        "/first?open=": page("first"),
        "/first?open=close=after-opener": page("first"),
        "/popup?": page("popup"),
        "/popup?close=after-opener": page("popup"),
    })
    try:
        # The first page opens its pop-up as it loads.
        shell = launch("--url=" + server.url(start),
                       "--disable-popup-blocking", debug=False)
        count = 2 if "open=" in start else 1
        windows = shell.wait_windows(count)
        wait_for(lambda: sorted(w.caption for w in windows) ==
                 sorted(["first", "popup"][:count]), what="the captions")
        by_caption = {w.caption: w for w in windows}
        for who in steps:
            by_caption[who].close()
            # Each window is gone before the next is closed.
            wait_for(lambda: by_caption[who] not in shell.windows(),
                     what="the %s window to go" % who)
        assert shell.wait_exit() == 0
        # Whatever arrives does so before the run ends: no grace period.
        arrived = {path for method, path in server.requests
                   if method == "POST"}
        assert expected <= arrived, "lost: %s" % sorted(expected - arrived)
    finally:
        server.stop()


class HungServer:
    """Accepts connections and reads requests, and never answers."""

    def __init__(self):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.port = self.listener.getsockname()[1]
        self.received = []
        self.connections = []
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.connections.append(connection)
            threading.Thread(target=self.read, args=(connection,),
                             daemon=True).start()

    def read(self, connection):
        try:
            data = connection.recv(65536)
        except OSError:
            return
        self.received.append(data.split(b"\r\n", 1)[0].decode("latin-1"))

    def stop(self):
        self.listener.close()
        for connection in self.connections:
            connection.close()


def test_a_server_that_never_answers_does_not_keep_the_run_alive(launch):
    hung = HungServer()
    server = PageServer({"/hung": (
        "<title>hung</title><script>addEventListener('unload', () => "
        "navigator.sendBeacon('http://127.0.0.1:%d/never', 'data'))</script>"
        % hung.port)})
    try:
        shell = launch("--url=" + server.url("/hung"), debug=False)
        window = shell.wait_windows(1)[0]
        shell.wait_caption(window, "hung")
        closed = time.monotonic()
        window.close()
        # The wait is bounded at 10 s; a run that waited for the answer
        # would outlast the harness's 30 s.
        assert shell.wait_exit() == 0
        assert time.monotonic() - closed < 25
        assert "POST /never HTTP/1.1" in hung.received
    finally:
        server.stop()
        hung.stop()
