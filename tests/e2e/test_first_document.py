"""What a first window's document sees from its first script on: a visible
page of the window's size, with one entry of history, reached by a
navigation; it is neither hidden nor resized while it starts, whatever the
engine did for the page before that load."""

import json
import os
import shutil
import tempfile

import pytest

PAGE = """<!DOCTYPE html><title>starting</title>
<script>
const startEvents = [];
addEventListener('resize', () => startEvents.push('resize'));
document.addEventListener('visibilitychange',
    () => startEvents.push('visibility ' + document.visibilityState));
window.firstSeen = {
  visibility: document.visibilityState, hidden: document.hidden,
  width: innerWidth, height: innerHeight, history: history.length,
  navigation: performance.getEntriesByType('navigation')[0].type,
  opener: window.opener === null, name: window.name,
};
window.startEvents = startEvents;
addEventListener('load', () => setTimeout(() => {
  document.title = 'started';
}, 500));
</script><p>first</p>"""


@pytest.fixture
def page_url(request, pages):
    if request.param == "http":
        yield pages({"/first.html": PAGE}).url("/first.html")
        return
    folder = tempfile.mkdtemp(prefix="ravelune-first-")
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(PAGE)
    yield "file://" + os.path.join(folder, "index.html")
    shutil.rmtree(folder, ignore_errors=True)


@pytest.mark.parametrize("page_url", ["file", "http"], indirect=True)
def test_the_first_document_starts_visible_at_the_windows_size(launch,
                                                               page_url):
    shell = launch("--url=" + page_url)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "started")
    seen = json.loads(shell.evaluate("JSON.stringify(window.firstSeen)"))
    now = json.loads(shell.evaluate(
        "JSON.stringify({width: innerWidth, height: innerHeight})"))
    assert now["width"] > 0 and now["height"] > 0
    assert seen == {
        "visibility": "visible", "hidden": False,
        "width": now["width"], "height": now["height"], "history": 1,
        "navigation": "navigate", "opener": True, "name": "",
    }
    assert json.loads(shell.evaluate(
        "JSON.stringify(window.startEvents)")) == []
    window.close()
    assert shell.wait_exit() == 0
