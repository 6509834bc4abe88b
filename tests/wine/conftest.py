import pytest

import wine_harness
from x_server_fixture import xvfb  # noqa: F401 (the tests' fixture)


@pytest.fixture(scope="module")
def wine(xvfb):
    prefix = wine_harness.WinePrefix(xvfb)
    yield prefix
    prefix.stop()
