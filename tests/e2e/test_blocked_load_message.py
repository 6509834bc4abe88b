"""A load that the local-file rule blocks is said in the console of the page
that asked, in Chromium's words, so DevTools shows it like any console
error, and standard error too when the user asks for the console there."""

import json
import tempfile
import time

import pytest

import devtools
import harness
from waiting import wait_for

MESSAGE = "Not allowed to load local resource: "

# What the page asks for, and the address the message names (relative to
# the folder holding the app folder).
LOADS = {
    "script outside the app": ("document.head.append(Object.assign("
                               "document.createElement('script'),"
                               " {src: '../lib/x.js'}))", "lib/x.js"),
    "fetch of its own file": ("fetch('data.txt').catch(() => 0)",
                              "app/data.txt"),
    "image in a frame": ("document.body.append(Object.assign("
                         "document.createElement('iframe'),"
                         " {src: 'sub/frame.html'}))", "lib/y.png"),
    # A name that would end a literal written around it ends nothing.
    "a quote in the name": ("document.head.append(Object.assign("
                            "document.createElement('script'), {src: "
                            "\"../lib/x');document.title=('x.js\"}))",
                            "lib/x');document.title=('x.js"),
}


def console_errors(target):
    """The console errors DevTools holds for |target|."""
    with devtools.Session(target["webSocketDebuggerUrl"]) as session:
        session.ws.send(json.dumps({"id": 1, "method": "Runtime.enable"}))
        errors = []
        while True:
            event = json.loads(session.ws.recv())
            if event.get("id") == 1:
                return errors
            if (event.get("method") == "Runtime.consoleAPICalled"
                    and event["params"]["type"] == "error"):
                errors += [a.get("value") for a in event["params"]["args"]]


@pytest.mark.parametrize("case", sorted(LOADS))
def test_a_blocked_load_is_said_in_devtools(launch, case):
    root = tempfile.mkdtemp(prefix="ravelune-blocked-")
    harness.write_files(root, {
        "app/index.html": "<title>Blocking</title>",
        "app/data.txt": "data",
        "app/sub/frame.html": "<img src='../../lib/y.png'>",
        "lib/x.js": "document.title = 'ran';",
    })
    shell = launch("--url=file://%s/app/index.html" % root,
                   "--enable-logging=stderr")
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Blocking")
    asks, blocked = LOADS[case]
    shell.evaluate(asks)
    expected = MESSAGE + "file://%s/%s" % (root, blocked)
    target = shell.targets()[0]
    wait_for(lambda: expected in console_errors(target),
             what="the message in DevTools (have %r)" % console_errors(target))
    time.sleep(0.5)
    assert shell.evaluate("document.title") == "Blocking"
    window.close()
    assert shell.wait_exit() == 0
    assert "js: " + expected in shell.output[1].splitlines()
