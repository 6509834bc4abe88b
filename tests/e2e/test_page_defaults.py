"""What a page can observe is what Chromium shows it: permissions denied at
once, no outside programs, HTTP errors without a body as failed loads, and
Chromium's user agent. Full screen has a module of its own, on a desktop."""

import os
import stat
import time

import pytest
import page_probe
from error_page import sentence
from harness import send_html
from loopback_server import LoopbackServer, QuietHandler, served

# Each request a page can make, and how it settles when denied. A request
# still open after ten seconds answers "pending".
PERMISSIONS = {
    "notifications": ("Notification.requestPermission()", ["denied"]),
    "geolocation": ("new Promise((done) => navigator.geolocation"
                    ".getCurrentPosition(() => done('granted'),"
                    " (e) => done(e.code === e.PERMISSION_DENIED ?"
                    " 'denied' : 'error ' + e.code)))", ["denied"]),
    # Without devices the engine answers that there are none, at once.
    "camera": ("navigator.mediaDevices.getUserMedia({video: true})",
               ["NotAllowedError", "NotFoundError"]),
    "microphone": ("navigator.mediaDevices.getUserMedia({audio: true})",
                   ["NotAllowedError", "NotFoundError"]),
    # Qt 6.10's engine ends a refused screen picker as aborted.
    "screen": ("navigator.mediaDevices.getDisplayMedia({video: true})",
               ["NotAllowedError", "AbortError"]),
    "clipboard-read": ("navigator.clipboard.readText()",
                       ["NotAllowedError"]),
    "midi": ("navigator.requestMIDIAccess({sysex: true})",
             ["SecurityError", "NotAllowedError"]),
    "persistent-storage": ("navigator.storage.persist()", [False]),
    "storage-quota": ("new Promise((done) => navigator.webkitPersistentStorage"
                      ".requestQuota(1 << 20, done, (e) => done(e.name)))",
                      # Qt 6.8's engine answers this itself, granting what
                      # was asked without asking the runtime.
                      [0, 1 << 20]),
    "pointer-lock": ("new Promise((done) => {"
                     " document.onpointerlockchange = () => done('locked');"
                     " document.onpointerlockerror = () => done('denied');"
                     " const p = document.body.requestPointerLock();"
                     " if (p) p.catch((e) => done(e.name)); })",
                     ["denied", "WrongDocumentError", "NotAllowedError"]),
}

SETTLE = ("Promise.race([Promise.resolve().then(() => %s).then("
          "(v) => v, (e) => e.name),"
          " new Promise((r) => setTimeout(() => r('pending'), 10000))])")


class Server(LoopbackServer):
    """Loopback answers: pages, error answers with and without a body, a
    redirect to a scheme nobody handles; records request headers."""

    def __init__(self):
        self.headers = []
        server = self

        class Handler(QuietHandler):
            def do_GET(self):
                server.headers.append(dict(self.headers))
                if self.path.startswith("/empty/"):
                    self.send_response(int(self.path.split("/")[2]))
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                if self.path == "/redirect":
                    self.send_response(302)
                    self.send_header("Location", "ravelune-test:redirected")
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                status, body = 200, PAGE
                if self.path == "/own-404":
                    status, body = 404, "<title>Own 404</title><p>Not here</p>"
                send_html(self, status, body)

        super().__init__(Handler)


PAGE = ("<!DOCTYPE html><title>Page</title>"
        "<style>a { display: block; height: 40px; }</style>"
        "<a id='mailto' href='mailto:someone@example.com'>mail</a>"
        "<a id='custom' href='ravelune-test:hello'>custom</a>"
        "<a id='redirect' href='/redirect'>redirect</a>")


server = served(Server)


def start(launch, url, **kwargs):
    shell = launch("--url=" + url, **kwargs)
    window = shell.wait_windows(1)[0]
    return shell, window


def close(shell, window):
    window.close()
    assert shell.wait_exit() == 0


def test_every_permission_request_settles_as_denied(launch, server):
    shell, window = start(launch, server.url("/"))
    shell.wait_caption(window, "Page")
    page = page_probe.page_titled(shell, "Page")
    answers = {name: page_probe.evaluate(page, SETTLE % expression,
                                         user_gesture=True)
               for name, (expression, _) in PERMISSIONS.items()}
    for name, (_, expected) in PERMISSIONS.items():
        assert answers[name] in expected, (name, answers[name])
    assert page_probe.evaluate(page, "Notification.permission") == "denied"
    close(shell, window)


HELPERS = ["xdg-open", "gio", "gnome-open", "kde-open", "kde-open5",
           "exo-open", "sensible-browser", "x-www-browser", "www-browser"]


@pytest.fixture
def desktop_helpers(tmp_path):
    """Stand-ins for every program that hands an address to the desktop;
    each notes that it ran."""
    marker = tmp_path / "started"
    for name in HELPERS:
        path = tmp_path / name
        path.write_text("#!/bin/sh\necho \"$0 $*\" >> %s\n" % marker)
        path.chmod(path.stat().st_mode | stat.S_IXUSR)
    return str(tmp_path), marker


@pytest.mark.parametrize("how", ["click-mailto", "click-custom",
                                 "click-redirect", "script", "pop-up"])
def test_links_to_other_schemes_start_no_outside_program(launch, server,
                                                          desktop_helpers,
                                                          how):
    folder, marker = desktop_helpers
    shell, window = start(launch, server.url("/"), env={
        "PATH": folder + os.pathsep + os.environ.get("PATH", "/usr/bin")})
    shell.wait_caption(window, "Page")
    page = page_probe.page_titled(shell, "Page")
    if how.startswith("click-"):
        page_probe.click_element(page, "#" + how[len("click-"):])
    elif how == "script":
        page_probe.evaluate(page, "location.href = 'ravelune-test:x'; 0")
    else:
        # As if the user had clicked: a pop-up opens only then.
        page_probe.evaluate(page, "window.open('mailto:a@example.com'); 0",
                            user_gesture=True)
    # Long enough for a helper to have been started.
    time.sleep(3.0)
    assert not marker.exists(), marker.read_text()
    assert page_probe.evaluate(page, "location.href") == server.url("/")
    assert window.caption == "Page"
    for remaining in shell.windows():
        remaining.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("status", [404, 500])
def test_error_answer_without_a_body_is_a_failed_load(launch, server, status):
    url = server.url("/empty/%d" % status)
    shell, window = start(launch, url)
    shell.wait_text(sentence(url, "ERR_HTTP_RESPONSE_CODE_FAILURE", -379))
    close(shell, window)


def test_error_answer_with_a_body_is_a_page(launch, server):
    shell, window = start(launch, server.url("/own-404"))
    shell.wait_caption(window, "Own 404")
    shell.wait_text("Not here")
    close(shell, window)


def test_user_agent_is_chromiums(launch, server):
    shell, window = start(launch, server.url("/"))
    shell.wait_caption(window, "Page")
    page = page_probe.page_titled(shell, "Page")
    agent = page_probe.evaluate(page, "navigator.userAgent")
    assert "Chrome/" in agent and "QtWebEngine" not in agent
    assert server.headers[0]["User-Agent"] == agent
    close(shell, window)
