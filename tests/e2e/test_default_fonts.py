"""The generic font families and the default sizes are Chromium's defaults,
so fontconfig resolves them as for Chromium and a line of text is as wide
as in `chromium --app` on the same display."""

import json
import tempfile
import time

import pytest

import chromium_app
import harness
import page_probe

pytestmark = pytest.mark.skipif(
    not chromium_app.BINARY, reason="chromium is not installed: nothing to "
    "hold the fonts against (apt-get install chromium)")

LINE = "The quick brown fox jumps over the lazy dog, 0123456789."
# The page's standard font is what an element with no font-family gets.
FAMILIES = ["standard", "serif", "sans-serif", "monospace", "cursive",
            "fantasy"]
PAGE = ("<!DOCTYPE html><title>Fonts</title><body>%s"
        "<p><code id=code>code</code>"
        "<span id=tiny style='font-size: 1px'>tiny</span></p>" % "".join(
            "<p><span id='%s' style='%s'>%s</span></p>" % (
                family, "" if family == "standard"
                else "font-family: " + family, LINE)
            for family in FAMILIES))
MEASURE = ("(() => { const out = {}; for (const id of %s)"
           " out[id] = document.getElementById(id)"
           ".getBoundingClientRect().width;"
           " out.size = getComputedStyle(document.body).fontSize;"
           " out.fixed_size = getComputedStyle(code).fontSize;"
           " out.tiny_width = tiny.getBoundingClientRect().width;"
           " return document.fonts.ready.then(() => out); })()"
           % json.dumps(FAMILIES))


def test_each_generic_family_lays_out_as_in_chromium(launch, xvfb):
    root = tempfile.mkdtemp(prefix="ravelune-fonts-")
    harness.write_files(root, {"index.html": PAGE})
    url = "file://%s/index.html" % root
    with chromium_app.ChromiumApp(xvfb, url) as chromium:
        chromium.window()
        target = chromium.page()
        time.sleep(0.5)
        expected = page_probe.evaluate(target, MEASURE)
    shell = launch("--url=" + url)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Fonts")
    got = page_probe.evaluate(page_probe.page_titled(shell, "Fonts"), MEASURE)
    # The default sizes, and no minimum size: Qt's defaults are Chromium's.
    sizes = ("size", "fixed_size", "tiny_width")
    assert [got[k] for k in sizes] == [expected[k] for k in sizes]
    wrong = {family: (got[family], expected[family]) for family in FAMILIES
             if abs(got[family] - expected[family]) > 1}
    assert not wrong, "width here, in chromium: %r" % wrong
    window.close()
    assert shell.wait_exit() == 0
