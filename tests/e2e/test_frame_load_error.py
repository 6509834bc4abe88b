"""A load that fails in a frame is replaced by the one-line error page in
that frame only; the main frame and the other frames keep what they show.
Each frame is read through the remote-debugging port, in a script world of
the test's own."""

import html
import json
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
from running_engine import SUB_FRAMES_THROUGH_THE_ENGINE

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


def wait_frames(shell, page_url, expected):
    """Waits until each named frame's text is the expected one."""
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
        table = {
            "refused": connection_refused(refused + "/x"),
            # A body-less error status commits as an empty document in a
            # sub-frame: no failure, as in Chromium.
            "empty404": "",
            # The load is aborted: the frame keeps what it had.
            "nocontent": "",
            "good": "Good frame",
            "odd": connection_refused(odd_shown),
        }
        for i, url in enumerate(many):
            table["many%d" % i] = connection_refused(url)
        seen = wait_frames(shell, start, table)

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
    shell = launch("--url=" + start, "--disable-popup-blocking")
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Local")
    def missing(name):
        return file_not_found(base + "/" + name)

    wait_frames(shell, start, {
        "missing": missing("missing-page.html"),
        "good": "Good local frame",
        # The inner frame fails; the outer one keeps its content.
        "outer": "Outer",
        "inner": missing("missing-inner.html"),
        "later": "Go",
    })

    # A frame that fails later, from a link clicked inside it.
    main = page_target(shell.port, start)
    with open_session(main) as main_session:
        tree = main_session.call("Page.getFrameTree")["result"]["frameTree"]
        later = next(node["frame"]["id"] for node in tree["childFrames"]
                     if node["frame"].get("name") == "later")
        evaluate_in_frame(main_session, later,
                          "document.getElementById('go').click()")
    wait_frames(shell, start, {
        "later": file_not_found(base + "/gone.html"),
        "good": "Good local frame",
        "missing": missing("missing-page.html"),
    })

    # A failing frame in a pop-up fails there, once.
    shell.evaluate("window.open('popup.html'); 0")
    popup_window = shell.wait_windows(2)[1]
    shell.wait_caption(popup_window, "Pop-up")
    wait_frames(shell, base + "/popup.html",
                {"popupframe": missing("missing-popup.html")})
    assert window.caption == "Local"
    assert shell.evaluate("document.body.firstChild.textContent",
                          target=main) == "Local main"
    popup_window.close()
    window.close()
    assert shell.wait_exit() == 0


# The frame the page tries to have written into. It posts made-up tokens
# to the top frame as it loads (before any failed frame's), posts again any
# token it is asked to (after the real one), and tells the main page of any
# page handed to it.
VICTIM = """<p>Victim frame</p><script>
for (let i = 0; i < 3; ++i)
  top.postMessage({raveluneFailedFrame: 'before-' + i}, '*');
addEventListener('message', event => {
  if (event.data && event.data.repost)
    top.postMessage({raveluneFailedFrame: event.data.repost}, '*');
  if (event.data && typeof event.data.html === 'string')
    top.postMessage({victimGot: event.data.html}, '*');
});
</script>"""

# The main page keeps every message it sees on the top frame, and for each
# token tries what a page can: post it again, from itself and from the
# victim, before the runtime answers; hand the failed frame a page of its own under guessed keys; and
# write the report's form to the console, bare and under guessed secrets,
# naming the victim's address.
FORGER = """<title>Forgery</title><p>Forging main</p>%s%s<script>
window.seen = [];
window.victimGot = [];
const victim = document.querySelector('iframe[name=victim]').contentWindow;
const randomHex = () => Array.from(crypto.getRandomValues(new Uint8Array(16)),
    n => n.toString(16).padStart(2, '0')).join('');
const guesses = ['0'.repeat(32), 'f'.repeat(32), randomHex()];
window.forgeReports = (token, secrets) => {
  for (const secret of secrets) {
    const prefix = secret === '' ? '' : secret + ' ';
    console.log(prefix + JSON.stringify({token, key: 'k',
        error: 'ERR_FILE_NOT_FOUND', url: '%s'}));
    console.log(prefix + JSON.stringify({token, frame: 'forged:0'}));
  }
};
addEventListener('message', event => {
  window.seen.push(JSON.stringify(event.data));
  if (event.data && typeof event.data.victimGot === 'string')
    window.victimGot.push(event.data.victimGot);
  const token = event.data && event.data.raveluneFailedFrame;
  if (typeof token !== 'string')
    return;
  window.forgeReports(token, ['', token].concat(guesses));
  if (event.source === victim)
    return;
  victim.postMessage({repost: token}, '*');
  top.postMessage({raveluneFailedFrame: token}, '*');
  for (const key of [token].concat(guesses))
    event.source.postMessage(
        {raveluneShow: token, key, html: '<p>Forged</p>'}, '*');
  // Holds the top frame up, so that the runtime's answer to the real token
  // comes after the page's own posts of it.
  const until = Date.now() + 300;
  while (Date.now() < until) {}
}, true);
</script>"""


def runtime_secret(session):
    """The secret in the runtime's own frame script's argument, read
    through the debugger, which sees every world's scripts (a page sees
    none but its own)."""
    session.last_id += 1
    session.ws.send(json.dumps({"id": session.last_id,
                                "method": "Debugger.enable"}))
    scripts = []
    while True:
        message = json.loads(session.ws.recv())
        if message.get("id") == session.last_id:
            break
        if message.get("method") == "Debugger.scriptParsed":
            scripts.append(message["params"]["scriptId"])
    for script in scripts:
        source = session.call("Debugger.getScriptSource",
                              {"scriptId": script})
        found = re.search(r'"secret":"([0-9a-f]{32})"',
                          source.get("result", {}).get("scriptSource", ""))
        if found:
            return found.group(1)
    return None


def test_a_page_cannot_forge_a_failure_nor_choose_the_frame(launch):
    refused = "http://127.0.0.1:%d/real" % unused_port()
    pages = {"/victim": VICTIM}
    server = FrameServer(pages)
    victim_url = server.url("/victim")
    pages["/"] = FORGER % (frame_element("victim", victim_url),
                           frame_element("failed", refused), victim_url)
    try:
        start = server.url("/")
        # The console on standard error too, where the secret must not be;
        # into a file, as a pipe nobody reads would hold the shell.
        said = tempfile.NamedTemporaryFile(prefix="ravelune-said-")
        shell = launch("--url=" + start, "--enable-logging=stderr",
                       wrapper=("sh", "-c", 'exec "$@" 2>"$0"', said.name))
        window = shell.wait_windows(1)[0]
        shell.wait_caption(window, "Forgery")
        # The real failure still shows the client's page; the victim keeps
        # its own.
        wait_frames(shell, start, {"failed": connection_refused(refused),
                                   "victim": "Victim frame"})
        # Time for anything forged to have come through.
        time.sleep(1.0)
        wait_frames(shell, start, {"failed": connection_refused(refused),
                                   "victim": "Victim frame"})
        assert shell.evaluate("window.victimGot") == []
        assert shell.evaluate("document.body.firstChild.textContent"
                              ) == "Forging main"

        # Only engines before 6.8 take the report through the console,
        # under the secret; later ones read the frames themselves, and the
        # runtime has no frame script.
        main = page_target(shell.port, start)
        with open_session(main) as session:
            secret = runtime_secret(session)
        assert bool(secret) != SUB_FRAMES_THROUGH_THE_ENGINE
        if not SUB_FRAMES_THROUGH_THE_ENGINE:
            # The page saw the tokens, never the secret.
            seen = shell.evaluate(
                "JSON.stringify([window.seen, Object.getOwnPropertyNames("
                "window), document.documentElement.outerHTML])")
            # (Plain booleans: pytest's account of a long text runs for
            # ages.)
            saw_tokens = "raveluneFailedFrame" in seen
            saw_secret = secret in seen
            assert saw_tokens and not saw_secret

            # With the secret, a report made up by the page would name the
            # victim: what kept it out above is the secret alone.
            shell.evaluate("window.forgeReports('before-0', ['%s']); 0"
                           % secret)
            wait_for(lambda: shell.evaluate("window.victimGot.length") == 1,
                     timeout=10, what="the made-up failure's page")
            assert file_not_found(victim_url) in shell.evaluate(
                "window.victimGot[0]")
        window.close()
        assert shell.wait_exit() == 0
        if not SUB_FRAMES_THROUGH_THE_ENGINE:
            said_secret = secret in shell.output[0] + open(
                said.name, encoding="utf-8", errors="replace").read()
            assert not said_secret
    finally:
        server.stop()


def test_every_frame_that_fails_at_once_is_reported(launch):
    # Frames added together fail together, their reports all waiting at
    # once.
    refused = "http://127.0.0.1:%d" % unused_port()
    count = 100
    pages = {"/": "<title>Many</title><p>Many main</p><script>"
                  "onload = () => { for (let i = 0; i < %d; i++)"
                  " document.body.append(Object.assign("
                  "document.createElement('iframe'),"
                  " {name: 'f' + i, src: '%s/f' + i})); };</script>"
                  % (count, refused)}
    server = FrameServer(pages)
    try:
        start = server.url("/")
        shell = launch("--url=" + start)
        window = shell.wait_windows(1)[0]
        shell.wait_caption(window, "Many")
        wait_frames(shell, start, {
            "f%d" % i: connection_refused("%s/f%d" % (refused, i))
            for i in range(count)})
        window.close()
        assert shell.wait_exit() == 0
    finally:
        server.stop()
