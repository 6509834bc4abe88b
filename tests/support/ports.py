"""Loopback ports for tests and the bench."""

import socket


def unused_port():
    """A loopback port that nothing listens on now: one to hand a program
    that will listen there, or to send a request that is refused."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
