"""The shell survives faults and abuse: dead processes, signals, floods of
windows and titles, closes at awkward moments and hostile command lines."""

import os
import random
import signal
import time

import pytest

import devtools
import processes
from harness import TIMEOUT, wait_for

# Generous bound for things that must happen "promptly" on a loaded machine.
PROMPTLY = 20.0


# Processes -------------------------------------------------------------------

def engine_process_info(shell):
    """The engine's own list of its processes, from the browser target."""
    reply = devtools.call(devtools.browser_endpoint(shell.port),
                          "SystemInfo.getProcessInfo", timeout=10)
    return reply["result"]["processInfo"]


def renderer_pids(shell):
    """The run's renderer processes.

    A renderer forked by the engine's zygote may keep the zygote's command
    line, so the engine's own account is asked when none says so itself.
    """
    tree = shell.process_tree()
    marked = [p for p in tree
              if "--type=renderer" in processes.command_line(p)]
    if marked:
        return marked
    reported = [p["id"] for p in engine_process_info(shell)
                if p["type"] == "renderer"]
    assert reported, "the engine reports no renderer"
    assert set(reported) <= set(tree), (
        "renderers %r outside the run's tree" % (reported,))
    return reported


# Pages -----------------------------------------------------------------------

def opener_page(script):
    return "<title>Opener</title><script>%s</script>" % script


# A page reporting in its title once the pop-up it opened is gone.
WATCH_POPUP = ("setInterval(() => { if (popup && popup.closed) "
               "document.title = 'Popup gone'; }, 50);")


# A dead renderer -------------------------------------------------------------

@pytest.mark.parametrize("with_popup", [False, True],
                         ids=["single-window", "opener-and-popup"])
def test_killed_renderer_leaves_the_shell_running(launch, pages, with_popup):
    server = pages({
        "/page": opener_page(
            "window.open('/popup', '_blank', 'width=300,height=200')"
            if with_popup else ""),
        "/popup": "<title>Popup</title>",
    })
    shell = launch("--url=" + server.url("/page"), "--disable-popup-blocking")
    count = 2 if with_popup else 1
    windows = shell.wait_windows(count)
    wait_for(lambda: "Opener" in [w.caption for w in windows],
             what="the page's title")
    victims = renderer_pids(shell)
    for pid in victims:
        os.kill(pid, signal.SIGKILL)
    wait_for(lambda: not processes.start_times(victims),
             what="the renderer to die")
    time.sleep(2.0)
    assert shell.is_running(), "the browser died with its renderer"
    assert sorted(shell.windows(), key=lambda w: w.xid) == sorted(
        windows, key=lambda w: w.xid), "a window went with the renderer"
    for window in windows:
        window.close()
    assert shell.wait_exit() == 0


# A dead or signalled browser process -----------------------------------------

@pytest.mark.parametrize("signum, whole_group", [
    (signal.SIGKILL, False),
    (signal.SIGTERM, False),
    (signal.SIGINT, False),
    (signal.SIGHUP, False),
    # As a terminal's Ctrl-C or a session's end delivers them.
    (signal.SIGINT, True),
    (signal.SIGTERM, True),
], ids=["SIGKILL", "SIGTERM", "SIGINT", "SIGHUP", "SIGINT-to-group",
        "SIGTERM-to-group"])
# A renderer stuck in script can only notice the browser's end off its main
# thread.
@pytest.mark.parametrize("popup_script", [
    "", "setTimeout(() => { for (;;) {} }, 200);"], ids=["idle", "hung"])
def test_signalled_browser_leaves_no_process_or_file(launch, pages, signum,
                                                     whole_group,
                                                     popup_script):
    server = pages({
        "/page": opener_page(
            "localStorage.setItem('k', 'v');"
            "document.cookie = 'c=1; max-age=99999';"
            "window.open('/popup', '_blank', 'width=300,height=200')"),
        "/popup": "<title>Popup</title><script>%s</script>" % popup_script,
    })
    shell = launch("--url=" + server.url("/page"), "--disable-popup-blocking")
    windows = shell.wait_windows(2)
    wait_for(lambda: sorted(w.caption for w in windows) ==
             ["Opener", "Popup"], what="both captions")
    time.sleep(1.0)  # the hung pop-up's loop has begun
    run = processes.start_times(shell.process_tree())
    assert "renderer" in [processes.role(pid) for pid in run], \
        "expected the pages in a process of their own"
    if whole_group:
        os.killpg(shell.process.pid, signum)
    else:
        os.kill(shell.process.pid, signum)
    try:
        wait_for(lambda: not processes.still_running(run), timeout=10,
                 what="every process of the run to end")
    except AssertionError:
        left = {p: " ".join(processes.command_line(p))[:120]
                for p in processes.still_running(run)}
        raise AssertionError("left behind after %s: %r"
                             % (signal.Signals(signum).name, left))
    shell.wait_exit(timeout=5)
    assert shell.written_files() == []


# Fifty pop-ups closed in a random order --------------------------------------

POPUPS = 50


def wait_while_growing(found, count, what):
    """Waits for |count| things while more keep coming.

    A loaded machine opens windows slowly but steadily, so only a stall of
    TIMEOUT is a failure.
    """
    have, since = [], time.monotonic()
    while True:
        now = found()
        if len(now) == count:
            return now
        if len(now) != len(have):
            have, since = now, time.monotonic()
        elif time.monotonic() - since > TIMEOUT:
            raise AssertionError("stalled at %d of %d %s"
                                 % (len(now), count, what))
        time.sleep(0.2)


def test_fifty_popups_closed_in_random_order(launch, pages):
    # Half ask for a size (a pop-up), half not (a new tab to the engine).
    script = "".join(
        "window.open('/popup/%d', '_blank'%s);" % (
            i, ", 'width=320,height=240'" if i % 2 else "")
        for i in range(POPUPS))
    page_map = {"/opener": opener_page(script)}
    for i in range(POPUPS):
        page_map["/popup/%d" % i] = "<title>Popup %d</title>" % i
    server = pages(page_map)

    seed = int(os.environ.get("RAVELUNE_FAULTS_SEED",
                              random.SystemRandom().randrange(2 ** 32)))
    print("close order seed:", seed)
    rng = random.Random(seed)
    order = ["Popup %d" % i for i in range(POPUPS)]
    rng.shuffle(order)
    order.insert(rng.randrange(POPUPS // 4, 3 * POPUPS // 4), "Opener")

    shell = launch("--url=" + server.url("/opener"),
                   "--disable-popup-blocking")
    windows = wait_while_growing(shell.windows, POPUPS + 1, "windows")
    by_caption = {}

    def all_captioned():
        by_caption.clear()
        by_caption.update((w.caption, w) for w in windows)
        return sorted(by_caption) == sorted(order)

    wait_for(all_captioned, what="every caption")

    for closed, caption in enumerate(order[:-1], start=1):
        window = by_caption[caption]
        window.close()
        wait_for(lambda: window not in shell.windows(),
                 what="window %r to go" % caption)
        time.sleep(0.3)
        left = len(shell.windows())
        assert shell.is_running() and left == len(order) - closed, (
            "after closing %r, %d of %d (seed %d): running %s, %d window(s)"
            % (caption, closed, len(order), seed, shell.is_running(), left))

    time.sleep(1.0)
    assert shell.is_running(), "the run ended before the last close"
    by_caption[order[-1]].close()
    assert shell.wait_exit() == 0


# Closes at awkward moments ---------------------------------------------------

# Long enough that a close which waits for the load shows as a time-out.
SLOW = 3 * TIMEOUT


@pytest.mark.parametrize("slow_part", ["document", "script"])
def test_window_closed_while_loading_ends_the_run(launch, pages, slow_part):
    slow = pages({"/slow": "<title>Late</title>",
                  "/slow.js": "document.title = 'Late';"}, delay=SLOW)
    if slow_part == "document":
        url = slow.url("/slow")
    else:
        fast = pages({"/page": "<title>Early</title><script src='%s'>"
                               "</script>" % slow.url("/slow.js")})
        url = fast.url("/page")
    shell = launch("--url=" + url)
    window = shell.wait_windows(1)[0]
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("popup_page, opener_script", [
    ("<script>window.close()</script><title>Gone</title>",
     "var popup = window.open('/popup', '_blank', 'width=300,height=200');"),
    ("<title>Gone</title><script>onload = () => window.close()</script>",
     "var popup = window.open('/popup', '_blank', 'width=300,height=200');"),
    ("<title>Gone</title><script>window.close()</script>",
     "var popup = window.open('/popup');"),
    ("<title>Gone</title>",
     "var popup = window.open('/popup', '_blank', 'width=300,height=200');"
     "popup.close();"),
], ids=["itself-before-title", "itself-on-load", "itself-as-tab",
        "by-opener-at-once"])
def test_popup_closed_at_once_leaves_the_opener(launch, pages, popup_page,
                                                opener_script):
    server = pages({"/opener": opener_page(opener_script + WATCH_POPUP),
                    "/popup": popup_page})
    shell = launch("--url=" + server.url("/opener"),
                   "--disable-popup-blocking")
    window = wait_for(lambda: [w for w in shell.windows()
                               if w.caption == "Popup gone"],
                      what="the pop-up to close")[0]
    wait_for(lambda: shell.windows() == [window], what="only the opener")
    time.sleep(1.0)
    assert shell.is_running(), "the run ended with the opener still open"
    assert shell.windows() == [window]
    window.close()
    assert shell.wait_exit() == 0


# Title storms ----------------------------------------------------------------

# Each script changes the title thousands of times per second, for ever,
# through title(), which the test defines.
STORMS = {
    "interval": "let n = 0; setInterval(() => {"
                " for (let i = 0; i < 499; i++) title('T' + n++); }, 0);",
    "animation-frame": "let n = 0; (function frame() {"
                       " for (let i = 0; i < 5000; i++) title('T' + n++);"
                       " requestAnimationFrame(frame); })();",
    "busy-chunks": "let n = 0; const c = new MessageChannel();"
                   "c.port1.onmessage = () => {"
                   " const end = performance.now() + 20;"
                   " while (performance.now() < end) title('T' + n++);"
                   " c.port2.postMessage(0); };"
                   "c.port2.postMessage(0);",
    # Titles that the engine could take for its address stand-in, each one
    # making the runtime ask the page again.
    "address-like": "let n = 0; const parts = location.href.split('/');"
                    "setInterval(() => { for (let i = 0; i < 499; i++)"
                    " title(parts[n++ % parts.length] || location.href);"
                    " }, 0);",
    "long-titles": "let n = 0; const pad = 'x'.repeat(65536);"
                   "setInterval(() => { for (let i = 0; i < 50; i++)"
                   " title('T' + n++ + pad); }, 0);",
}

ENDLESS = "const title = t => { document.title = t; };"
# After three seconds every change is one last title, which changes nothing.
SETTLING = ("const stop = performance.now() + 3000;"
            "const title = t => { document.title ="
            " performance.now() > stop ? 'Settled' : t; };")


def storm_page(prelude, storm):
    return "<title>Calm</title><script>%s%s</script>" % (prelude,
                                                         STORMS[storm])


# Long enough that a backlog the browser cannot work off shows in the time
# a close takes.
STORM_SECONDS = 20.0

@pytest.mark.parametrize("storm", sorted(STORMS))
def test_title_storm_keeps_the_shell_responsive(launch, pages, storm):
    server = pages({"/storm": storm_page(ENDLESS, storm)})
    shell = launch("--url=" + server.url("/storm"))
    window = shell.wait_windows(1)[0]
    wait_for(lambda: window.caption not in (None, "Ravelune", "Calm"),
             what="the storm's first titles")
    began = time.monotonic()
    first = window.caption
    wait_for(lambda: window.caption != first,
             what="the caption to keep following the storm")
    time.sleep(max(0.0, began + STORM_SECONDS - time.monotonic()))
    assert shell.is_running()
    window.close()
    assert shell.wait_exit(timeout=PROMPTLY) == 0


@pytest.mark.parametrize("storm", sorted(STORMS))
def test_caption_settles_on_the_last_title_after_a_storm(launch, pages,
                                                         storm):
    server = pages({"/storm": storm_page(SETTLING, storm)})
    shell = launch("--url=" + server.url("/storm"))
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Settled", timeout=2 * TIMEOUT)
    # Nothing of the flood may still arrive after the last title.
    time.sleep(2.0)
    assert window.caption == "Settled"
    window.close()
    assert shell.wait_exit(timeout=PROMPTLY) == 0


# Hostile command lines -------------------------------------------------------

@pytest.mark.parametrize("url", [
    b"http://127.0.0.1:1/\xff\xfe\xc3(",
    # One argument can hold at most 128 KiB on Linux.
    b"http://127.0.0.1:1/" + b"\xff" * 130000,
    b"http://\xc3\x28\xa0\xa1:1/",
    b"\xed\xa0\x80\xed\xbf\xbf",
    b"http://127.0.0.1:1/\xc0\xaf\xe0\x80\xaf\xf8\x88\x80\x80\x80",
], ids=["invalid-utf8", "huge-invalid-utf8", "invalid-host",
        "surrogates-only", "overlong"])
def test_hostile_url_bytes_neither_crash_nor_hang(launch, url):
    # subprocess passes bytes arguments through unchanged.
    shell = launch(b"--url=" + url, debug=False)
    window = shell.wait_windows(1)[0]
    time.sleep(1.0)
    assert shell.is_running()
    window.close()
    assert shell.wait_exit() == 0
