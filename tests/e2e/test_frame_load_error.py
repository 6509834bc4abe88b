"""A load that fails in a frame is replaced by the one-line error page in
that frame only; the main frame and the other frames keep what they show.
Each frame is read through the remote-debugging port, in a script world of
the test's own.

Qt WebEngine 6.4 gives the runtime no way into a sub-frame (see README,
Limitations): there a failed frame keeps the document it had, and the
table pins that."""

import html
import re
import shutil
import tempfile
import time

import pytest

import devtools
from error_page import connection_refused, file_not_found
from harness import wait_for, write_files
from loopback_server import LoopbackServer, QuietHandler, send_body
from ports import unused_port

# What a frame holds, read in the frame: its body text, its address, how
# many elements its body has and whether it is visible.
FRAME_STATE = ("[document.body ? document.body.innerText : '', location.href,"
               " document.body ? document.body.querySelectorAll('*').length"
               " : 0, getComputedStyle(document.documentElement).visibility]")
ENGINE_ERROR_ADDRESS = "chrome-error://chromewebdata/"


def frame_element(name, src):
    return '<iframe name="%s" src="%s"></iframe>' % (name, html.escape(src))


class FrameServer(LoopbackServer):
    """Serves |pages| from memory; /empty-404 answers 404 without a body and
    /no-content answers 204."""

    def __init__(self, pages):
        class Handler(QuietHandler):
            def do_GET(self):
                if self.path in ("/empty-404", "/no-content"):
                    self.send_response(404 if self.path == "/empty-404"
                                       else 204)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                body = pages.get(self.path)
                send_body(self, 200 if body else 404, body or "<p>none</p>")

        super().__init__(Handler)


def open_session(target):
    return devtools.Session(target["webSocketDebuggerUrl"], timeout=10)


def evaluate_in_frame(session, frame_id, expression):
    """|expression|'s value in a world of the test's own in the frame, or
    None where |session|'s target cannot reach the frame."""
    world = session.call("Page.createIsolatedWorld",
                         {"frameId": frame_id, "worldName": "e2e"})
    context = world.get("result", {}).get("executionContextId")
    if context is None:
        return None
    return session.evaluate(expression, contextId=context)


def page_target(port, page_url):
    return next((t for t in devtools.page_targets(port)
                 if t["url"] == page_url), None)


def named_frames(port, page_url):
    """{name: [text, address, element count, visibility]} of every named frame of the page at
    |page_url|, however deep; a frame the engine put in a process of its
    own is read through its own target."""
    page = page_target(port, page_url)
    if page is None:
        return {}
    found = {}
    page_session = open_session(page)
    try:
        tree = page_session.call("Page.getFrameTree")["result"]["frameTree"]
        frames = []
        pending = list(tree.get("childFrames", []))
        while pending:
            node = pending.pop()
            frames.append(node["frame"])
            pending += node.get("childFrames", [])
        for frame in frames:
            value = evaluate_in_frame(page_session, frame["id"], FRAME_STATE)
            if value is None:
                value = own_target_frame(port, frame["id"])
            if value is not None:
                found[frame.get("name", "")] = value
    except (KeyError,) + devtools.FAILURES:
        return {}
    finally:
        page_session.close()
    return found


def own_target_frame(port, frame_id):
    target = next((t for t in devtools.targets(port)
                   if t.get("id") == frame_id), None)
    if target is None:
        return None
    with open_session(target) as frame_session:
        return frame_session.evaluate(FRAME_STATE)


def sub_frames_reachable(shell):
    """Whether the engine lets the runtime into sub-frames: Qt WebEngine
    6.8 and later, whose engines are Chromium 122 and later."""
    agent = shell.evaluate("navigator.userAgent")
    return int(re.search(r"Chrome/(\d+)", agent).group(1)) >= 122


def wait_frames(shell, page_url, expected, reachable):
    """Waits until each named frame's text is the expected one. Where the
    engine keeps failed frames as they were, that holds from the start: the
    wait begins late enough for a wrongly shown page to have come."""
    if not reachable:
        time.sleep(2.0)
    seen = {}

    def matches():
        seen.clear()
        seen.update(named_frames(shell.port, page_url))
        return all(name in seen and seen[name][0] == text and
                   seen[name][3] == "visible"
                   for name, text in expected.items())

    try:
        wait_for(matches, timeout=30, what="frame texts")
    except AssertionError:
        wrong = {name: (text, seen.get(name))
                 for name, text in expected.items()
                 if seen.get(name, [None] * 4)[0::3] != [text, "visible"]}
        raise AssertionError("frames (expected, seen): %r" % wrong)
    return seen


def expect(reachable, failed, unchanged):
    """What a failing frame shows: the sentence where the engine lets the
    runtime in, otherwise what it showed before."""
    return failed if reachable else unchanged


@pytest.fixture
def app_folder():
    folder = tempfile.mkdtemp(prefix="ravelune-frames-")
    yield folder
    shutil.rmtree(folder, ignore_errors=True)


def test_served_frames_fail_each_in_their_own_frame(launch):
    refused = "http://127.0.0.1:%d" % unused_port()
    # Chromium escapes <, > and " in an address; & stays, for the handler
    # to escape.
    odd = refused + '/x?a=<b>&c="d"'
    odd_shown = refused + "/x?a=%3Cb%3E&c=%22d%22"
    many = ["%s/many-%d" % (refused, i) for i in range(12)]
    pages = {}
    server = FrameServer(pages)
    pages["/good"] = "<p>Good frame</p>"
    pages["/"] = ("<title>Frames</title><p>Main page</p><input id=typed>" +
                  frame_element("refused", refused + "/x") +
                  frame_element("empty404", server.url("/empty-404")) +
                  frame_element("nocontent", server.url("/no-content")) +
                  frame_element("good", server.url("/good")) +
                  frame_element("odd", odd) +
                  "".join(frame_element("many%d" % i, url)
                          for i, url in enumerate(many)))
    try:
        start = server.url("/")
        shell = launch("--url=" + start)
        window = shell.wait_windows(1)[0]
        shell.wait_caption(window, "Frames")
        shell.evaluate("document.getElementById('typed').value = 'kept'; 0")
        reachable = sub_frames_reachable(shell)
        refused_text = connection_refused(refused + "/x")
        table = {
            "refused": expect(reachable, refused_text, ""),
            # A body-less error status commits as an empty document in a
            # sub-frame: no failure, as in Chromium.
            "empty404": "",
            # The load is aborted: the frame keeps what it had.
            "nocontent": "",
            "good": "Good frame",
            "odd": expect(reachable, connection_refused(odd_shown), ""),
        }
        for i, url in enumerate(many):
            table["many%d" % i] = expect(reachable, connection_refused(url),
                                         "")
        seen = wait_frames(shell, start, table, reachable)

        if reachable:
            # The frame's own address is the engine's error document's; the
            # engine keeps the failed one as the frame's address outside.
            assert seen["refused"][1] == ENGINE_ERROR_ADDRESS
            # The markup in the address is text: one heading, nothing else.
            assert seen["odd"][2] == 1
        assert window.caption == "Frames"
        assert shell.evaluate("location.href") == start
        assert shell.evaluate("document.body.firstChild.textContent"
                              ) == "Main page"
        assert shell.evaluate("document.getElementById('typed').value"
                              ) == "kept"
        window.close()
        assert shell.wait_exit() == 0
    finally:
        server.stop()


def test_local_frames_fail_each_in_their_own_frame(launch, app_folder):
    base = "file://" + app_folder
    write_files(app_folder, {
        "index.html": "<title>Local</title><p>Local main</p>" +
                      frame_element("missing", "missing-page.html") +
                      frame_element("good", "good.html") +
                      frame_element("outer", "outer.html") +
                      frame_element("later", "later.html"),
        "good.html": "<p>Good local frame</p>",
        "outer.html": "<p>Outer</p>" +
                      frame_element("inner", "missing-inner.html"),
        "later.html": '<a id="go" href="gone.html">Go</a>',
        "popup.html": "<title>Pop-up</title><p>Pop-up page</p>" +
                      frame_element("popupframe", "missing-popup.html"),
    })
    start = base + "/index.html"
    shell = launch("--url=" + start)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Local")
    reachable = sub_frames_reachable(shell)

    def missing(name):
        return expect(reachable, file_not_found(base + "/" + name), "")

    wait_frames(shell, start, {
        "missing": missing("missing-page.html"),
        "good": "Good local frame",
        # The inner frame fails; the outer one keeps its content.
        "outer": "Outer",
        "inner": missing("missing-inner.html"),
        "later": "Go",
    }, reachable)

    # A frame that fails later, from a link clicked inside it.
    main = page_target(shell.port, start)
    with open_session(main) as main_session:
        tree = main_session.call("Page.getFrameTree")["result"]["frameTree"]
        later = next(node["frame"]["id"] for node in tree["childFrames"]
                     if node["frame"].get("name") == "later")
        evaluate_in_frame(main_session, later,
                          "document.getElementById('go').click()")
    wait_frames(shell, start, {
        "later": expect(reachable, file_not_found(base + "/gone.html"),
                        "Go"),
        "good": "Good local frame",
        "missing": missing("missing-page.html"),
    }, reachable)

    # A failing frame in a pop-up fails there, once.
    shell.evaluate("window.open('popup.html'); 0")
    popup_window = shell.wait_windows(2)[1]
    shell.wait_caption(popup_window, "Pop-up")
    wait_frames(shell, base + "/popup.html",
                {"popupframe": missing("missing-popup.html")}, reachable)
    assert window.caption == "Local"
    assert shell.evaluate("document.body.firstChild.textContent",
                          target=main) == "Local main"
    popup_window.close()
    window.close()
    assert shell.wait_exit() == 0
