"""A client of the engine's remote-debugging port: its target list and
numbered commands over a target's WebSocket."""

import json
import urllib.request

import websocket

# What a command raises when its target is gone or its page is being
# replaced: callers that poll catch these and ask again.
FAILURES = (OSError, websocket.WebSocketException)


def _get_json(port, path):
    url = "http://127.0.0.1:%d%s" % (port, path)
    with urllib.request.urlopen(url, timeout=10) as reply:
        return json.load(reply)


def targets(port):
    """Every target the engine on |port| reports, frames of their own
    included; empty while it cannot answer."""
    try:
        return _get_json(port, "/json/list")
    except (OSError, ValueError):
        return []


def page_targets(port):
    """The pages the engine on |port| reports; empty while it cannot
    answer."""
    return [t for t in targets(port) if t.get("type") == "page"]


def browser_endpoint(port):
    """The WebSocket URL of the browser itself (not of a page)."""
    return _get_json(port, "/json/version")["webSocketDebuggerUrl"]


def value(reply):
    """The value a Runtime.evaluate reply carries, or None."""
    return reply.get("result", {}).get("result", {}).get("value")


class Session:
    """One connection to |endpoint| (a target's webSocketDebuggerUrl) for
    any number of commands, so that what one command sets up (a script
    world, say) is there for the next."""

    def __init__(self, endpoint, timeout=20):
        self.ws = websocket.create_connection(endpoint, timeout=timeout,
                                              suppress_origin=True)
        self.last_id = 0

    def call(self, method, params=None):
        """Sends one command and answers the whole reply to it; events sent
        meanwhile are skipped."""
        self.last_id += 1
        self.ws.send(json.dumps({"id": self.last_id, "method": method,
                                 "params": params or {}}))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.last_id:
                return reply

    def evaluate(self, expression, **params):
        """|expression|'s value, returned by value, or None where the reply
        has none; |params| add to the command's (contextId, say)."""
        return value(self.call("Runtime.evaluate",
                               dict(expression=expression,
                                    returnByValue=True, **params)))

    def close(self):
        self.ws.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def call(endpoint, method, params=None, timeout=20):
    """Sends one command to |endpoint| over a connection of its own and
    answers the whole reply to it."""
    with Session(endpoint, timeout) as session:
        return session.call(method, params)
