"""Talks to a page through the remote-debugging port beyond reading values:
awaits promises, clicks as a user does, and picks pages by title."""

import json

import devtools
import keyboard
from harness import wait_for


def _call(target, method, params):
    return devtools.call(target["webSocketDebuggerUrl"], method, params)


def page_titled(shell, title):
    """The debugging target of the shell's page titled |title|."""
    return wait_for(lambda: next(
        (t for t in shell.targets() if t["title"] == title), None),
        what="a page titled %r" % title)


def evaluate(target, expression, user_gesture=False):
    """Evaluates |expression| in |target|, waiting for a promise it answers,
    and answers the value; an exception in the page fails the test. With
    |user_gesture| it runs as if the user had just clicked."""
    reply = _call(target, "Runtime.evaluate", {
        "expression": expression, "returnByValue": True,
        "awaitPromise": True, "userGesture": user_gesture})
    result = reply["result"]
    assert "exceptionDetails" not in result, result["exceptionDetails"]
    return result["result"].get("value")


def click(target, x, y):
    """Clicks at (x, y) of the page as a user's mouse would."""
    for kind in ("mousePressed", "mouseReleased"):
        _call(target, "Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left",
            "clickCount": 1})


def click_element(target, selector):
    """Clicks the middle of the element that |selector| picks."""
    box = evaluate(target, "(() => { const r = document.querySelector(%s)"
                   ".getBoundingClientRect(); return [r.x + r.width / 2, "
                   "r.y + r.height / 2]; })()" % json.dumps(selector))
    click(target, box[0], box[1])


def press_key_on(shell, window, target):
    """Presses a letter key on |window|'s page as the user does (a modifier
    alone does not count as using the page), and waits until the page has
    seen it."""
    keyboard.give_focus(window)
    evaluate(target, "window.keysSeen = 0; addEventListener('keydown',"
             " () => { window.keysSeen += 1; }, {once: true})")
    keyboard.press(shell.xvfb, "x")
    wait_for(lambda: evaluate(target, "window.keysSeen") == 1,
             what="the key on the page")
