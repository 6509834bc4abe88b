"""The close message the scripts send reaches its window even when the
sender disconnects at once and the X server is slow to read.

An X server that finds a client gone drops the requests it had not read
yet; a busy machine makes that likely for a sender that writes its
request and quits. The scripts' close must not be lost that way: a lost
close leaves a run waiting for a window that never goes.
"""

import signal
import threading
import time

from Xlib import X, display

import x_server


def test_close_survives_a_slow_server(xvfb):
    receiver = display.Display(xvfb.name)
    window = receiver.screen().root.create_window(
        0, 0, 100, 100, 0, receiver.screen().root_depth)
    protocols = receiver.get_atom("WM_PROTOCOLS")
    delete = receiver.get_atom("WM_DELETE_WINDOW")
    window.change_property(protocols, receiver.get_atom("ATOM"), 32, [delete])
    window.map()
    receiver.sync()

    # The sender is connected before the server stops reading; it sends and
    # disconnects as the script does, then the server wakes.
    sender = display.Display(xvfb.name)
    target = sender.create_resource_object("window", window.id)
    for name in ("WM_PROTOCOLS", "WM_DELETE_WINDOW"):
        sender.get_atom(name)
    xvfb.process.send_signal(signal.SIGSTOP)
    try:
        closing = threading.Thread(
            target=lambda: (x_server.send_close(sender, target), sender.close()))
        closing.start()
        closing.join(1.0)
    finally:
        xvfb.process.send_signal(signal.SIGCONT)
    closing.join(10)

    deadline = time.monotonic() + 5
    received = False
    while time.monotonic() < deadline and not received:
        while receiver.pending_events():
            event = receiver.next_event()
            if (event.type == X.ClientMessage and event.window == window and
                    event.data[1][0] == delete):
                received = True
        time.sleep(0.05)
    receiver.close()
    assert received, "the close message was lost"
