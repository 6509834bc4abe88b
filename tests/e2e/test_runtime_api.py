"""The runtime takes the engine API's calls in orders the shell itself never
makes, and the sub-process entry takes odd command lines."""

import os
import signal
import subprocess

import pytest

import harness
from harness import TIMEOUT

PROBE = os.environ.get("RAVELUNE_RUNTIME_PROBE", "ravelune_runtime_probe")
# How the engine ends a process on a failed check: a breakpoint trap, or an
# undefined instruction right after it.
ENGINE_CRASH = (-signal.SIGTRAP, -signal.SIGILL)


@pytest.mark.parametrize("scenario", [
    # The loop must return at once instead of running for ever.
    "quit-before-run",
    # Nothing is left to close; the call must not touch the torn-down
    # runtime.
    "close-after-shutdown",
    "force-close-after-shutdown",
])
def test_probe_scenario_ends_cleanly(xvfb, scenario, tmp_path):
    runtime_dir = tmp_path / "xdg"
    runtime_dir.mkdir(mode=0o700)
    result = subprocess.run(
        [PROBE], capture_output=True, timeout=TIMEOUT,
        env={"PATH": os.environ.get("PATH", ""), "DISPLAY": xvfb.name,
             "HOME": str(tmp_path), "XDG_RUNTIME_DIR": str(runtime_dir),
             "RAVELUNE_PROBE": scenario})
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    assert harness.Shell.windows_on(xvfb) == []


def test_qt_options_on_a_sub_process_reach_the_engine_intact(xvfb):
    # Qt takes its own options out of the command line; the engine must then
    # see the shortened one, and decide as it does without them.
    def run(*extra):
        return subprocess.run(
            [harness.BINARY, "--type=garbage"] + list(extra),
            capture_output=True, timeout=TIMEOUT,
            env={"PATH": os.environ.get("PATH", ""), "DISPLAY": xvfb.name})

    # Both runs fail, so that alone proves little: each must fail where the
    # engine rejects the unknown role it was handed, with its deliberate
    # crash, not earlier or otherwise (a count that does not match the
    # shortened array ends in an abort on a null argument instead).
    for result in (run(), run("-qmljsdebugger=port:1")):
        assert result.returncode in ENGINE_CRASH, (
            result.returncode, result.stderr.decode("utf-8", "replace"))
        assert b"null" not in result.stderr
