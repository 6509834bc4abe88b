"""A client of the engine's remote-debugging port: its target list and one
command at a time over a target's WebSocket."""

import json
import urllib.request

import websocket


def _get_json(port, path):
    url = "http://127.0.0.1:%d%s" % (port, path)
    with urllib.request.urlopen(url, timeout=10) as reply:
        return json.load(reply)


def page_targets(port):
    """The pages the engine on |port| reports; empty while it cannot
    answer."""
    try:
        return [t for t in _get_json(port, "/json/list")
                if t.get("type") == "page"]
    except (OSError, ValueError):
        return []


def browser_endpoint(port):
    """The WebSocket URL of the browser itself (not of a page)."""
    return _get_json(port, "/json/version")["webSocketDebuggerUrl"]


def call(endpoint, method, params=None, timeout=20):
    """Sends one command to |endpoint| (a target's webSocketDebuggerUrl) and
    answers the whole reply to it; events sent meanwhile are skipped."""
    ws = websocket.create_connection(endpoint, timeout=timeout,
                                     suppress_origin=True)
    try:
        ws.send(json.dumps({"id": 1, "method": method,
                            "params": params or {}}))
        while True:
            reply = json.loads(ws.recv())
            if reply.get("id") == 1:
                return reply
    finally:
        ws.close()
