import pytest

import desktop
import harness
from x_server_fixture import xvfb  # noqa: F401 (the tests' fixture)


@pytest.fixture(scope="module")
def screen(xvfb):
    """Openbox on the module's X server, with a user's keyboard and mouse."""
    manager = desktop.Desktop(xvfb)
    yield manager
    manager.stop()


@pytest.fixture
def launch(xvfb):
    """Starts shells on the module's X server; kills leftovers afterwards."""
    shells = []

    def start(*args, **kwargs):
        shell = harness.Shell(xvfb, args, **kwargs)
        shells.append(shell)
        return shell

    yield start
    for shell in shells:
        shell.cleanup()


@pytest.fixture
def pages():
    """Serves in-memory pages on loopback; stopped afterwards."""
    servers = []

    def serve(page_map, delay=0.0):
        server = harness.PageServer(page_map, delay)
        servers.append(server)
        return server

    yield serve
    for server in servers:
        server.stop()
