"""What a screen reader finds over AT-SPI: each window named after its
caption, and the page's content inside it."""

import json

import pytest

from accessibility_bus import AccessibilityBus, find, read_line
from harness import wait_for

APPLICATION = "Ravelune"


@pytest.fixture
def a11y(xvfb):
    buses = []

    def start(**kwargs):
        bus = AccessibilityBus(xvfb, **kwargs)
        buses.append(bus)
        return bus

    yield start
    for bus in buses:
        bus.stop()
        assert not bus.processes_left()


def window_names(bus):
    """Names of the shell's top-level accessible windows (the engine's
    off-screen helper windows aside)."""
    apps = bus.tree(APPLICATION)
    if len(apps) != 1:
        return None
    return sorted(node["name"] for node in apps[0]["children"]
                  if node["name"] != "Offscreen")


def wait_names(bus, names):
    wait_for(lambda: window_names(bus) == sorted(names), what="window names "
             "%r (have %r)" % (names, window_names(bus)))


def title_page(title_js, delay=1500):
    return ("<title>First</title><script>setTimeout(() => {"
            "document.title = %s; }, %d)</script>" % (title_js, delay))


def test_name_follows_the_caption_from_ravelune_on(launch, pages, a11y):
    bus = a11y()
    # Without a title the caption stays "Ravelune" until script sets one.
    server = pages({"/page": "<h1>No title yet</h1>"})
    shell = launch("--url=" + server.url("/page"), env=bus.env)
    window = shell.wait_windows(1)[0]
    shell.wait_text("No title yet")
    wait_names(bus, ["Ravelune"])
    for title in ("First", "Changed by script"):
        shell.evaluate("document.title = %s" % json.dumps(title))
        shell.wait_caption(window, title)
        wait_names(bus, [title])
    window.close()
    assert shell.wait_exit() == 0


def test_screen_reader_is_told_of_each_new_name(launch, pages, a11y):
    bus = a11y()
    server = pages({"/page": "<title>First</title>"})
    shell = launch("--url=" + server.url("/page"), env=bus.env)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "First")
    wait_names(bus, ["First"])
    listener = bus.listen_for_names()
    shell.evaluate("document.title = 'Second \u05e9\u05dc\u05d5\u05dd'")
    assert read_line(listener, lambda line: json.loads(line) == {
        "role": "filler", "name": "Second \u05e9\u05dc\u05d5\u05dd"})
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("title", [
    "",
    "Emoji \U0001F600 and \U00010348 outside the BMP",
    "\u05e9\u05dc\u05d5\u05dd \u0639\u0627\u0644\u0645 mixed RTL",
    "Qt marks [*] and [*][*] are plain text",
    "L" * 3000,
], ids=["empty", "non-bmp", "rtl", "qt-marker", "long"])
def test_name_is_exactly_the_caption(launch, pages, a11y, title):
    bus = a11y()
    server = pages({"/page": title_page(json.dumps(title), delay=300)})
    shell = launch("--url=" + server.url("/page"), env=bus.env)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, title)
    wait_names(bus, [title])
    # Following the caption never writes it again in another form.
    assert window.caption == title
    assert window.wm_name == title
    window.close()
    assert shell.wait_exit() == 0


def test_popup_has_its_own_name(launch, pages, a11y):
    bus = a11y()
    server = pages({
        "/opener": "<title>Opener</title><script>"
                   "window.open('/popup', '_blank', 'width=300,height=200')"
                   "</script>",
        "/popup": "<title>Popup</title><script>setTimeout(() => {"
                  "document.title = 'Popup renamed'; }, 1000)</script>",
    })
    shell = launch("--url=" + server.url("/opener"),
                   "--disable-popup-blocking",
                   env=bus.env)
    windows = shell.wait_windows(2)
    wait_names(bus, ["Opener", "Popup renamed"])
    for window in windows:
        window.close()
    assert shell.wait_exit() == 0


PAGE = """<title>Form page</title>
<h1>Delivery address</h1>
<label for="street">Street</label> <input id="street">
<a href="#help">How we deliver</a>
"""


def page_content(bus):
    apps = bus.tree(APPLICATION)
    if len(apps) != 1:
        return None
    documents = find(apps[0], lambda n: n["role"] == "document web")
    if len(documents) != 1:
        return None
    document = documents[0]
    return {
        "document": document["name"],
        "heading": [n["name"] for n in find(
            document, lambda n: n["role"] == "heading")],
        "input": [n["name"] for n in find(
            document, lambda n: n["role"] in ("text", "entry"))],
        "link": [n["name"] for n in find(
            document, lambda n: n["role"] == "link")],
    }


EXPECTED_CONTENT = {
    "document": "Form page",
    "heading": ["Delivery address"],
    "input": ["Street"],
    "link": ["How we deliver"],
}


def open_form(launch, pages, bus):
    server = pages({"/page": PAGE})
    shell = launch("--url=" + server.url("/page"), env=bus.env)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Form page")
    return shell, window


def test_page_content_reaches_the_screen_reader(launch, pages, a11y):
    bus = a11y()
    shell, window = open_form(launch, pages, bus)
    wait_for(lambda: page_content(bus) == EXPECTED_CONTENT,
             what="the page's content (have %r)" % (page_content(bus),))
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.xfail(reason="Qt 6.4 reads the screen-reader switch once, when "
                   "the shell starts")
def test_screen_reader_started_later_sees_the_page(launch, pages, a11y):
    bus = a11y(screen_reader=False)
    shell, window = open_form(launch, pages, bus)
    bus.turn_screen_reader_on()
    try:
        wait_for(lambda: page_content(bus) == EXPECTED_CONTENT,
                 what="the page's content (have %r)" % (page_content(bus),))
    finally:
        window.close()
        assert shell.wait_exit() == 0
