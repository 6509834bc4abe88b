"""A file manager's drag, done over XDND as one does it: the source owns
XdndSelection, sends XdndEnter, XdndPosition and XdndDrop to the window
under the pointer, and hands over a text/uri-list when the target asks."""

import time
import urllib.parse

from Xlib import X, Xatom, display, error, protocol

XDND_VERSION = 5
# Pointer moves over the target before a refused drag is let go.
MOVES = 10


class DropResult:
    def __init__(self, accepted, requested):
        # Whether the target said it would take the drop (XdndStatus); the
        # drop then ended with the target's XdndFinished.
        self.accepted = accepted
        # Whether it asked for the dragged data.
        self.requested = requested


def _atoms(d, *names):
    return [d.intern_atom(n) for n in names]


def _aware_window(d, root):
    """The window under the pointer that takes XDND messages: going down
    from the root, the first XdndAware window (or the XdndProxy it
    names)."""
    aware, proxy = _atoms(d, "XdndAware", "XdndProxy")
    window = root
    while True:
        window = window.query_pointer().child
        if not window:
            return None
        try:
            redirect = window.get_full_property(proxy, Xatom.WINDOW)
            if redirect:
                return d.create_resource_object("window", redirect.value[0])
            if window.get_full_property(aware, X.AnyPropertyType):
                return window
        except error.XError:
            return None


def _client_message(d, target, kind, data):
    event = protocol.event.ClientMessage(
        window=target, client_type=kind,
        data=(32, data + [0] * (5 - len(data))))
    target.send_event(event, event_mask=0)
    d.flush()


def drag_files(display_name, paths, root_x, root_y, timeout=30.0):
    """Drags the files at |paths| from a source of its own and drops them
    at (root_x, root_y) of the screen; answers what the target said."""
    d = display.Display(display_name)
    try:
        return _drag(d, paths, root_x, root_y, timeout)
    finally:
        d.close()


def _drag(d, paths, root_x, root_y, timeout):
    (selection, enter, position, status, drop, finished, copy, uri_list,
     plain) = _atoms(d, "XdndSelection", "XdndEnter", "XdndPosition",
                     "XdndStatus", "XdndDrop", "XdndFinished",
                     "XdndActionCopy", "text/uri-list", "text/plain")
    payload = "".join("file://%s\r\n" % urllib.parse.quote(p)
                      for p in paths).encode("utf-8")
    root = d.screen().root
    source = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent,
                                event_mask=X.PropertyChangeMask)
    # A real timestamp, as the target converts the selection at this time.
    source.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"drag source")
    d.flush()
    stamp = _next_event(d, lambda e: e.type == X.PropertyNotify, timeout).time
    source.set_selection_owner(selection, stamp)
    # The pointer goes where the drop is, as a user's hand would take it.
    root.warp_pointer(root_x, root_y)
    d.sync()
    target = _aware_window(d, root)
    if target is None:
        raise AssertionError("no XDND-aware window at %d,%d"
                             % (root_x, root_y))
    _client_message(d, target, enter,
                    [source.id, XDND_VERSION << 24, uri_list, plain, 0])
    # Targets ask for the data as soon as the drag enters, to show what
    # they would do with it, so requests are answered throughout.
    requested = []

    def serve(event):
        if event.type == X.SelectionRequest:
            requested.append(event.target)
            _answer(d, event, uri_list, plain, payload)
            return False
        return event.type == X.ClientMessage and event.client_type in (
            status, finished)

    # A target may refuse until it has read the data, as the pointer goes
    # on moving over it; a hand holds still for a few moves before it
    # gives up.
    accepted = False
    for _ in range(MOVES):
        _client_message(d, target, position,
                        [source.id, 0, (root_x << 16) | root_y, stamp, copy])
        reply = _next_event(d, serve, timeout)
        accepted = bool(reply.data[1][1] & 1)
        if accepted:
            break
        time.sleep(0.2)
    if accepted:
        _client_message(d, target, drop, [source.id, 0, stamp])
        _next_event(d, lambda e: serve(e) and e.client_type == finished,
                    timeout)
    else:
        _client_message(d, target, d.intern_atom("XdndLeave"), [source.id])
    source.destroy()
    d.flush()
    return DropResult(accepted, bool(requested))


def _answer(d, request, uri_list, plain, payload):
    """Hands the dropped addresses to the window that asked."""
    targets = d.intern_atom("TARGETS")
    prop = request.property or request.target
    if request.target == targets:
        request.requestor.change_property(prop, Xatom.ATOM, 32,
                                          [targets, uri_list, plain])
    elif request.target in (uri_list, plain):
        request.requestor.change_property(prop, request.target, 8, payload)
    else:
        prop = X.NONE
    notify = protocol.event.SelectionNotify(
        time=request.time, requestor=request.requestor,
        selection=request.selection, target=request.target, property=prop)
    request.requestor.send_event(notify)
    d.flush()


def _next_event(d, wanted, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while d.pending_events():
            event = d.next_event()
            if wanted(event):
                return event
        time.sleep(0.01)
    raise AssertionError("the drop target did not answer")
