import pytest

import x_server
import wine_harness


@pytest.fixture(scope="module")
def xvfb():
    server = x_server.Xvfb()
    yield server
    server.stop()


@pytest.fixture(scope="module")
def wine(xvfb):
    prefix = wine_harness.WinePrefix(xvfb)
    yield prefix
    prefix.stop()
