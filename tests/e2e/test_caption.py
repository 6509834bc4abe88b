"""The window caption follows the page title, read from X11 as a window
manager reads it."""

import json

import pytest

from harness import wait_for


def title_page(title_js):
    """A page that sets its title from script, so any text can be used."""
    return ("<title>Before</title><script>setTimeout(() => {"
            "document.title = %s; }, 300)</script>" % title_js)


def open_page(launch, pages, body):
    server = pages({"/page": body})
    shell = launch("--url=" + server.url("/page"))
    window = shell.wait_windows(1)[0]
    return shell, window


def close_and_check(shell, window):
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("title", [
    "Plain title",
    "",
    "Emoji \U0001F600 and \U00010348 outside the BMP",
    "\u05e9\u05dc\u05d5\u05dd \u0639\u0627\u0644\u0645 mixed RTL",
    "\u00e9\u00e8\u4e2d\u6587 \u2603",
    "L" * 3000,
], ids=["plain", "empty", "non-bmp", "rtl", "non-ascii", "long"])
def test_caption_is_exactly_the_title(launch, pages, title):
    shell, window = open_page(launch, pages, title_page(json.dumps(title)))
    shell.wait_caption(window, title)
    # Both properties that window managers read carry the same text.
    assert window.wm_name == title
    close_and_check(shell, window)


def test_title_from_markup_then_changed_by_script(launch, pages):
    shell, window = open_page(
        launch, pages,
        "<title>From markup</title><script>"
        "setTimeout(() => { document.title = 'Changed'; }, 1500)</script>")
    shell.wait_caption(window, "From markup")
    shell.wait_caption(window, "Changed")
    close_and_check(shell, window)


def test_popup_title_changes_only_the_popup_caption(launch, pages):
    server = pages({
        "/opener": "<title>Opener</title><script>"
                   "window.open('/popup', '_blank', 'width=300,height=200')"
                   "</script>",
        "/popup": "<title>Popup</title><script>setTimeout(() => {"
                  "document.title = 'Popup renamed'; }, 1000)</script>",
    })
    shell = launch("--url=" + server.url("/opener"),
                   "--disable-popup-blocking")
    windows = shell.wait_windows(2)
    opener = wait_for(lambda: next(
        (w for w in windows if w.caption == "Opener"), None),
        what="the opener's caption")
    popup = next(w for w in windows if w != opener)
    shell.wait_caption(popup, "Popup renamed")
    assert opener.caption == "Opener"
    popup.close()
    opener.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("title_js,expected", [
    # Unpaired surrogates become U+FFFD, as UTF-8 conversion does.
    (r'"a\ud800b\udc00c"', "a\ufffdb\ufffdc"),
    (r'"\ud83d"', "\ufffd"),
])
def test_unencodable_titles_are_replaced_not_fatal(launch, pages, title_js,
                                                   expected):
    shell, window = open_page(launch, pages, title_page(title_js))
    shell.wait_caption(window, expected)
    close_and_check(shell, window)


@pytest.mark.parametrize("title_js", [
    r'"bell\u0007 nul\u0000 esc\u001b del\u007f end"',
    r'"x".repeat(50000)',
    r'"\u202e\u200f" + "\ud800".repeat(1000)',
], ids=["control", "huge", "bidi-and-surrogates"])
def test_abusive_titles_never_break_the_shell(launch, pages, title_js):
    shell, window = open_page(
        launch, pages,
        "<title>Before</title><script>setTimeout(() => {"
        "document.title = %s;"
        "setTimeout(() => { document.title = 'Still alive'; }, 700);"
        "}, 300)</script>" % title_js)
    # The shell and its X connection survive and keep following the title.
    shell.wait_caption(window, "Still alive")
    close_and_check(shell, window)
