"""Start, the first window, pop-ups and the orderly end of a run."""

import os
import shutil
import signal
import subprocess
import time

import pytest

import processes
from harness import BINARY, TIMEOUT, wait_for

DEFAULT_URL = "file:///data/index.html"
with open(os.path.join(os.path.dirname(__file__), "..", "..", "resources",
                       "ravelune.desktop"), encoding="utf-8") as entry:
    DESKTOP_ENTRY = entry.read()


def main_frame_url(shell):
    """The address of the first window's page, as the engine reports it."""
    targets = wait_for(shell.targets, what="a page")
    return targets[0]["url"]


def test_window_is_captioned_ravelune_until_the_title_arrives(launch, pages):
    server = pages({"/slow": "<title>Loaded at last</title>"}, delay=3.0)
    shell = launch("--url=" + server.url("/slow"))
    window = shell.wait_windows(1)[0]
    assert window.caption == "Ravelune"
    assert window.wm_name == "Ravelune"
    assert [c.decode() for c in window.wm_class] == ["ravelune", "Ravelune"]
    # The desktop entry names the same class, so the desktop finds its icon.
    assert "StartupWMClass=%s\n" % window.wm_class[1].decode() in DESKTOP_ENTRY
    geometry = window.geometry()
    assert geometry.width > 100 and geometry.height > 100
    shell.wait_caption(window, "Loaded at last")
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("args", [[], ["--url="], ["--url"]],
                         ids=["absent", "empty", "no-value"])
def test_without_a_url_the_default_address_is_loaded(launch, args):
    shell = launch(*args)
    window = shell.wait_windows(1)[0]
    wait_for(lambda: main_frame_url(shell) == DEFAULT_URL,
             what="the default address")
    window.close()
    assert shell.wait_exit() == 0


def test_a_given_url_is_the_main_frames_address(launch, pages):
    server = pages({"/app?x=1": "<title>App</title>"})
    url = server.url("/app?x=1")
    shell = launch("--url=" + url)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "App")
    assert main_frame_url(shell) == url
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("value", [
    "relative/page.html",
    "::garbage::",
    "http://[::1",
    "file:///tmp/" + "\u00fc\u6f22\u5b57\U0001F600.html",
    "javascript:void(0)",
    # One argument can hold at most 128 KiB on Linux.
    "http://127.0.0.1:1/" + "a" * 130000,
], ids=["relative", "garbage", "broken-host", "non-ascii", "script",
        "huge"])
def test_odd_urls_neither_crash_nor_hang(launch, value):
    shell = launch("--url=" + value, debug=False)
    window = shell.wait_windows(1)[0]
    time.sleep(1.0)
    assert shell.is_running()
    window.close()
    assert shell.wait_exit() == 0


def test_last_window_of_opener_and_popup_ends_the_run(launch, pages):
    server = pages({
        "/opener": "<title>Opener</title><script>"
                   "window.open('/popup', '_blank', 'width=400,height=300')"
                   "</script>",
        "/popup": "<title>Popup</title>",
    })
    for close_first in ("Opener", "Popup"):
        # The opener opens its pop-up as it loads; test_popup_blocking has a
        # pop-up the user clicked for.
        shell = launch("--url=" + server.url("/opener"),
                       "--disable-popup-blocking")
        windows = shell.wait_windows(2)
        wait_for(lambda: sorted(w.caption for w in windows) ==
                 ["Opener", "Popup"], what="both captions")
        first = next(w for w in windows if w.caption == close_first)
        first.close()
        remaining = shell.wait_windows(1)
        assert remaining[0] != first
        time.sleep(1.0)
        assert shell.is_running(), "the run ended with a window still open"
        remaining[0].close()
        assert shell.wait_exit() == 0


def test_window_close_from_the_page_ends_the_run(launch, pages):
    server = pages({"/bye": "<title>Bye</title><script>"
                            "setTimeout(() => window.close(), 500)</script>"})
    shell = launch("--url=" + server.url("/bye"))
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Bye")
    assert shell.wait_exit() == 0
    assert shell.windows() == []


def test_closing_runs_the_pages_unload_handlers_first(launch, pages):
    server = pages({"/u": "<title>U</title><script>"
                          "addEventListener('unload', () => "
                          "navigator.sendBeacon('/unloaded'));</script>"})
    shell = launch("--url=" + server.url("/u"))
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "U")
    assert ("POST", "/unloaded") not in server.requests
    window.close()
    assert shell.wait_exit() == 0
    wait_for(lambda: ("POST", "/unloaded") in server.requests, timeout=5,
             what="the unload handler's beacon")


def test_every_process_is_the_same_executable(launch, pages):
    server = pages({"/p": "<title>P</title>"})
    shell = launch("--url=" + server.url("/p"))
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "P")
    binary = os.path.realpath(shutil.which(BINARY))
    tree = shell.process_tree()
    assert "renderer" in [processes.role(pid) for pid in tree], \
        "expected the pages in a process of their own"
    for pid in tree:
        assert os.path.realpath("/proc/%d/exe" % pid) == binary
    window.close()
    assert shell.wait_exit() == 0
    wait_for(lambda: not [p for p in tree if os.path.exists("/proc/%d" % p)],
             timeout=5, what="the engine's processes to end")


def test_nothing_is_written_to_home_or_working_directory(launch, pages):
    server = pages({
        "/store": "<title>Stored</title><script>"
                  "localStorage.setItem('k', 'v');"
                  "document.cookie = 'c=1; max-age=99999';"
                  "window.open('/store2', '_blank', 'width=200,height=200');"
                  "</script>",
        "/store2": "<title>Two</title>",
    })
    shell = launch("--url=" + server.url("/store"),
                   "--disable-popup-blocking")
    windows = shell.wait_windows(2)
    for window in windows:
        window.close()
    assert shell.wait_exit() == 0
    assert shell.written_files() == []


def test_quiet_terminal_in_a_normal_run(launch, pages):
    server = pages({"/q": "<title>Quiet</title>"})
    shell = launch("--url=" + server.url("/q"), debug=False)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Quiet")
    window.close()
    assert shell.wait_exit() == 0
    assert shell.output == ("", "")


def test_without_a_display_the_run_still_ends_with_zero():
    env = {"PATH": os.environ.get("PATH", ""), "HOME": "/nonexistent"}
    result = subprocess.run([BINARY], env=env, capture_output=True,
                            timeout=TIMEOUT, text=True)
    assert result.returncode == 0
    assert "cannot open the X display" in result.stderr


@pytest.mark.parametrize("process_type", ["garbage", "renderer"])
def test_a_stray_type_switch_is_left_to_the_engine(launch, process_type):
    # A --type= switch makes the process a sub-process: no window at any
    # time, and the engine's own verdict as the exit code. Started alone,
    # without a browser, both stop at the engine's deliberate trap, where
    # a fault of the shell's own would show as another signal.
    shell = launch("--type=" + process_type, debug=False)
    deadline = time.monotonic() + TIMEOUT
    while shell.is_running() and time.monotonic() < deadline:
        assert shell.windows() == [], "a sub-process opened a window"
        time.sleep(0.05)
    assert shell.wait_exit() == -signal.SIGTRAP
