"""A page whose renderer process ends unexpectedly is not left grey: the
window shows a one-line page that says so, its caption stays the page's,
and Reload (F5, Ctrl+R, the context menu's entry) brings the page back at
its address in a new process, as Chromium's sad tab does. Every window on
that process gets the page; the windows still close and the run ends
with 0.

Run under a window manager, with keys and the mouse used as a user uses
them; the context menu is read as a screen reader reads it."""

import json
import os
import signal
import time

import pytest

import devtools
import harness
import keyboard
import processes
from accessibility_bus import AccessibilityBus, read_line
from harness import wait_for
from test_faults import renderer_pids

PROBE = os.environ.get("RAVELUNE_RUNTIME_PROBE", "ravelune_runtime_probe")
CRASHED = ("This page's process ended unexpectedly; Reload (F5) shows it"
           " again.")
PAGE = "<title>Crash me</title><p>The page's own text</p>"
OWN_TEXT = "The page's own text"
POPUP = "<title>Its pop-up</title><p>The pop-up's own text</p>"
OPENER = ("<title>Crash me</title><p>The page's own text</p><script>"
          "window.open('/popup', '_blank', 'width=300,height=200')</script>")
# How long a title that would change the caption is given to arrive.
SETTLE = 1.0


@pytest.fixture
def bus(xvfb):
    started = AccessibilityBus(xvfb)
    yield started
    started.stop()


def body_text(shell, target):
    """The page's text; None while no document answers."""
    try:
        return shell.evaluate("document.body ? document.body.innerText"
                              " : null", target)
    except (AssertionError,) + devtools.FAILURES:
        return None


def wait_text(shell, target, expected):
    wait_for(lambda: body_text(shell, target) == expected,
             what="page text %r (have %r)"
             % (expected, body_text(shell, target)))


def target_at(shell, url):
    return wait_for(lambda: next(
        (t for t in shell.targets() if t["url"] == url), None),
        what="the page at %s" % url)


def kill_renderers(shell):
    """Kills every renderer of the run, as a crash or the kernel would, and
    answers their pids once they are gone."""
    victims = renderer_pids(shell)
    for pid in victims:
        os.kill(pid, signal.SIGKILL)
    wait_for(lambda: not processes.start_times(victims),
             what="the renderers to die")
    return victims


def windows_captioned(screen, count):
    return wait_for(lambda: (lambda found: found if len(found) == count
                             else None)(screen.browser_windows()),
                    what="%d window(s)" % count)


def crash(launch, pages, screen, page, env=None):
    """Opens |page|, kills its renderer and waits for the message page;
    answers the shell, its window, its page's target and the killed pids."""
    server = pages({"/page": page, "/popup": POPUP})
    url = server.url("/page")
    shell = launch("--url=" + url, env=env)
    window = windows_captioned(screen, 1)[0]
    shell.wait_caption(window, "Crash me")
    target = target_at(shell, url)
    wait_text(shell, target, OWN_TEXT)
    victims = kill_renderers(shell)
    wait_text(shell, target, CRASHED)
    return shell, window, target, victims


def assert_brought_back(shell, window, target, victims):
    wait_text(shell, target, OWN_TEXT)
    assert shell.evaluate("location.href", target) == target["url"]
    assert window.caption == "Crash me"
    assert not set(renderer_pids(shell)) & set(victims), \
        "the page came back in the process that was killed"


def close_all(shell, screen):
    for window in screen.browser_windows():
        window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("key", ["F5", "ctrl+r"])
def test_reload_key_brings_a_killed_page_back(launch, pages, screen, key):
    shell, window, target, victims = crash(launch, pages, screen, PAGE)
    # The message page is under the page's address and has no title.
    assert shell.evaluate("location.href", target) == target["url"]
    time.sleep(SETTLE)
    assert window.caption == "Crash me"
    assert shell.is_running()

    screen.key(window, key)
    assert_brought_back(shell, window, target, victims)
    close_all(shell, screen)


def test_message_page_reached_through_the_history_still_reloads_the_page(
        launch, pages, screen):
    shell, window, target, victims = crash(launch, pages, screen, PAGE)
    screen.key(window, "F5")
    assert_brought_back(shell, window, target, victims)
    # The message page keeps its place in the history.
    screen.key(window, "alt+Left")
    wait_text(shell, target, CRASHED)
    assert shell.evaluate("location.href", target) == target["url"]
    time.sleep(SETTLE)
    assert window.caption == "Crash me"
    screen.key(window, "F5")
    assert_brought_back(shell, window, target, victims)
    close_all(shell, screen)


def test_context_menus_reload_brings_a_killed_page_back(launch, pages,
                                                        screen, bus):
    shell, window, target, victims = crash(launch, pages, screen, PAGE,
                                           env=bus.env)
    menus = bus.listen_for_menus()
    screen.click(window, 200, 150, button=3)
    line = read_line(menus, lambda line: True)
    assert line is not None, "no menu came up"
    entries = json.loads(line)
    assert "Reload" in entries, entries
    # Up from the last entry, the separator skipped.
    steps = len(entries) - entries.index("Reload") - 1
    keyboard.press(shell.xvfb, *["Up"] * steps, "Return")
    assert_brought_back(shell, window, target, victims)
    close_all(shell, screen)


def test_every_window_on_the_killed_process_shows_the_page(launch, pages,
                                                           screen):
    server = pages({"/page": OPENER, "/popup": POPUP})
    url, popup_url = server.url("/page"), server.url("/popup")
    shell = launch("--url=" + url, "--disable-popup-blocking")
    windows = windows_captioned(screen, 2)
    wait_for(lambda: sorted(w.caption for w in windows) ==
             ["Crash me", "Its pop-up"], what="both captions")
    opener, popup = target_at(shell, url), target_at(shell, popup_url)
    victims = kill_renderers(shell)
    assert len(victims) == 1, "expected both pages in one process"
    wait_text(shell, opener, CRASHED)
    wait_text(shell, popup, CRASHED)
    time.sleep(SETTLE)
    assert sorted(w.caption for w in windows) == ["Crash me", "Its pop-up"]

    popup_window = next(w for w in windows if w.caption == "Its pop-up")
    screen.key(popup_window, "F5")
    wait_text(shell, popup, "The pop-up's own text")
    assert body_text(shell, opener) == CRASHED
    close_all(shell, screen)


def test_window_with_the_message_page_closes_at_once(launch, pages, screen):
    shell, window, target, victims = crash(launch, pages, screen, PAGE)
    window.close()
    assert shell.wait_exit() == 0


def test_client_hears_nothing_of_the_crash(launch, pages, screen,
                                           monkeypatch):
    # A client of its own that writes down what it hears.
    monkeypatch.setattr(harness, "BINARY", PROBE)
    url = pages({"/page": PAGE}).url("/page")
    shell = launch(env={"RAVELUNE_PROBE": "listen-to-loads",
                        "RAVELUNE_PROBE_URL": url})
    window = windows_captioned(screen, 1)[0]
    target = target_at(shell, url)
    wait_text(shell, target, OWN_TEXT)
    kill_renderers(shell)
    wait_text(shell, target, CRASHED)
    time.sleep(SETTLE)
    window.close()
    assert shell.wait_exit() == 0
    heard = shell.output[0].splitlines()
    # The page's one load, whether or not it ended before its process did,
    # and its address and title; none of the message page's.
    assert heard.count("loading") == heard.count("load start") == 1, heard
    assert heard.count("load end 200") <= 1, heard
    assert not [line for line in heard if line.startswith("load error")], heard
    assert {line for line in heard if line.startswith(("address ", "title "))
            } == {"address " + url, "title Crash me"}, heard
