"""An HTTP server on loopback, run on a thread of its own."""

import http.server
import threading
import time

import pytest


def send_body(handler, status, body, content_type="text/html; charset=utf-8",
              headers=()):
    """Answers the request on |handler| with |body| (text or bytes)."""
    data = body if isinstance(body, bytes) else body.encode("utf-8")
    handler.send_response(status)
    handler.send_header("Content-Type", content_type)
    handler.send_header("Content-Length", str(len(data)))
    for name, value in headers:
        handler.send_header(name, value)
    try:
        handler.end_headers()
        handler.wfile.write(data)
    except (BrokenPipeError, ConnectionResetError):
        pass  # The browser went first (killed or closing).


def send_slowly(handler, name, chunk, count, pause, each=None):
    """Answers the request on |handler| with an attachment named |name|:
    |count| times |chunk|, |pause| seconds apart, calling |each| after
    each one is sent. Answers whether all of it went before the browser
    did."""
    handler.send_response(200)
    handler.send_header("Content-Type", "application/octet-stream")
    handler.send_header("Content-Disposition",
                        'attachment; filename="%s"' % name)
    handler.send_header("Content-Length", str(len(chunk) * count))
    handler.end_headers()
    try:
        for sent in range(count):
            if sent:
                time.sleep(pause)
            handler.wfile.write(chunk)
            handler.wfile.flush()
            if each:
                each()
    except (BrokenPipeError, ConnectionResetError):
        return False
    return True


class QuietHandler(http.server.BaseHTTPRequestHandler):
    """A request handler that does not log each request to stderr."""

    def log_message(self, *args):
        pass


class LoopbackServer:
    """Serves |handler_class| (a QuietHandler) on 127.0.0.1, any free
    port."""

    def __init__(self, handler_class):
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                     handler_class)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, path):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def served(server_class):
    """A pytest fixture that gives each test a new |server_class| (a
    LoopbackServer made without arguments) and stops it afterwards; named
    by the module attribute it is assigned to."""

    @pytest.fixture
    def fixture():
        server = server_class()
        yield server
        server.stop()

    return fixture
