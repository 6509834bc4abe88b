import pytest

import harness
import wine_harness


@pytest.fixture(scope="module")
def xvfb():
    server = harness.Xvfb()
    yield server
    server.stop()


@pytest.fixture(scope="module")
def wine(xvfb):
    prefix = wine_harness.WinePrefix(xvfb)
    yield prefix
    prefix.stop()
