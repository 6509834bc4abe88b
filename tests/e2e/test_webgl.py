"""WebGL as Chromium gives it on a machine whose OpenGL the CPU draws, as
on the test's X server: none by default, since Chromium will not use such
OpenGL for pages, and drawing once the user lifts the GPU blocklist."""

import pytest

from harness import wait_for

# The page says in its title whether each kind of context could be made
# and, if so, the colour of a pixel after clearing the canvas to red.
PAGE = """<!DOCTYPE html><title>probing</title><script>
function probe(kind) {
  const gl = document.createElement('canvas').getContext(kind);
  if (!gl)
    return kind + ' none';
  gl.clearColor(1, 0, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  const pixel = new Uint8Array(4);
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  return kind + ' ' + pixel.join(',');
}
document.title = probe('webgl') + '; ' + probe('webgl2');
</script>"""


@pytest.mark.parametrize("switches, title", [
    ([], "webgl none; webgl2 none"),
    (["--ignore-gpu-blocklist"], "webgl 255,0,0,255; webgl2 255,0,0,255"),
], ids=["default", "blocklist-lifted"])
def test_webgl_as_chromium_gives_it(launch, pages, switches, title):
    shell = launch("--url=" + pages({"/": PAGE}).url("/"), *switches)
    window = shell.wait_windows(1)[0]
    wait_for(lambda: (window.caption or "").startswith("webgl "),
             what="the page's probe")
    assert window.caption == title
    window.close()
    assert shell.wait_exit() == 0
