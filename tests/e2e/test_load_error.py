"""Failed loads are replaced by the one-line error page; aborted loads are
left alone. Page content is read through the remote-debugging port."""

import os
import shutil
import tempfile
import time

import pytest

from error_page import connection_refused, file_not_found, sentence
from harness import wait_for
from ports import unused_port


def body_html(shell):
    return shell.evaluate("document.body ? document.body.innerHTML : null")


@pytest.mark.skipif(os.path.exists("/data/index.html"),
                    reason="this machine has a /data/index.html")
def test_default_address_without_the_app_shows_the_sentence(launch):
    shell = launch()
    window = shell.wait_windows(1)[0]
    shell.wait_text(file_not_found("file:///data/index.html"))
    assert shell.evaluate("location.href") == "file:///data/index.html"
    window.close()
    assert shell.wait_exit() == 0


def test_missing_file_and_refused_port_show_the_sentence(launch):
    missing = "file://%s/no-such-page.html" % tempfile.gettempdir()
    refused = "http://127.0.0.1:%d/app" % unused_port()
    for url, error, code in [(missing, "ERR_FILE_NOT_FOUND", -6),
                             (refused, "ERR_CONNECTION_REFUSED", -102)]:
        shell = launch("--url=" + url)
        window = shell.wait_windows(1)[0]
        shell.wait_text(sentence(url, error, code))
        # The page stands under the failed address.
        assert shell.evaluate("location.href") == url
        assert body_html(shell) == "<h2>%s</h2>" % sentence(url, error, code)
        window.close()
        assert shell.wait_exit() == 0


def test_missing_files_in_a_row_each_show_their_own_sentence(launch):
    # The engine may report the error page's own load as failed without an
    # error code (Qt 6.8, now and then); the page must still end on the
    # sentence about the missing file, never on one about the error page.
    folder = tempfile.mkdtemp(prefix="ravelune-missing-")
    try:
        start = os.path.join(folder, "index.html")
        with open(start, "w", encoding="utf-8") as f:
            f.write("<title>Start</title>")
        shell = launch("--url=file://" + start)
        window = shell.wait_windows(1)[0]
        shell.wait_caption(window, "Start")
        for i in range(16):
            url = "file://%s/missing-%d.html" % (folder, i)
            shell.evaluate("location.href = %r; 0" % url)
            expected = file_not_found(url)
            shell.wait_text(expected)
            assert shell.evaluate("location.href") == url
            assert body_html(shell) == "<h2>%s</h2>" % expected
        window.close()
        assert shell.wait_exit() == 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_markup_in_the_failed_url_is_shown_as_text(launch):
    # The engine escapes < > and " in addresses, but & and ' stay as they
    # are and must not act as markup either.
    url = ("http://127.0.0.1:%d/x?a=1&b='q'#<img src=x "
           "onerror=document.title='pwned'>" % unused_port())
    shell = launch("--url=" + url)
    window = shell.wait_windows(1)[0]
    reported = wait_for(
        lambda: (lambda href: href if href and href.startswith("http")
                 else None)(shell.evaluate("location.href")),
        what="the failed address")
    shell.wait_text(connection_refused(reported))
    assert "'" in reported and "&" in reported
    assert shell.evaluate("document.images.length") == 0
    assert shell.evaluate("document.body.querySelectorAll('*').length") == 1
    assert shell.evaluate("document.title") != "pwned"
    window.close()
    assert shell.wait_exit() == 0


def test_navigation_aborted_by_the_page_leaves_it_alone(launch, pages):
    server = pages({"/start": "<title>Start</title><p>Original</p>"})
    slow = pages({"/slow": "<p>Arrived</p>"}, delay=5.0)
    start = server.url("/start")
    shell = launch("--url=" + start)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Start")
    shell.evaluate("location.href = %r; setTimeout(() => window.stop(), 300);"
                   " 0" % slow.url("/slow"))
    # Long enough for a wrongly shown error page to appear.
    time.sleep(2.0)
    assert shell.evaluate("document.body.innerText") == "Original"
    assert shell.evaluate("location.href") == start
    window.close()
    assert shell.wait_exit() == 0
