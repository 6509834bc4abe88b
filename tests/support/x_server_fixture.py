"""The private X server of a test module, as a pytest fixture; a suite's
conftest imports it so that its tests can ask for it by name."""

import pytest

import x_server


@pytest.fixture(scope="module")
def xvfb():
    server = x_server.Xvfb()
    yield server
    server.stop()
