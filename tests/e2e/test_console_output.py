"""A page's console stays in the page, as in Chromium: nothing of it reaches
standard error unless the user asks with --enable-logging=stderr, and then
every line does."""

import re

import pytest

from waiting import wait_for

# The page writes to its console for this long, as fast as it can, in
# every level, then says how many lines it wrote in its title.
FLOOD_SECONDS = 10
FLOOD = """<title>Flooding</title><script>
const levels = ['log', 'info', 'warn', 'error', 'debug'];
const end = Date.now() + %d * 1000;
let written = 0;
function burst() {
  for (let i = 0; i < 500; i++, written++)
    console[levels[written %% levels.length]]('flood ' + written);
  if (Date.now() < end)
    setTimeout(burst, 0);
  else
    document.title = 'Wrote ' + written;
}
burst();
</script>""" % FLOOD_SECONDS


@pytest.mark.parametrize("asked", [False, True],
                         ids=["without-switch", "with-enable-logging"])
def test_console_flood(launch, pages, asked, tmp_path):
    server = pages({"/": FLOOD})
    # Standard error into a file: a pipe nobody reads would hold the shell.
    stderr_file = str(tmp_path / "stderr")
    shell = launch("--url=" + server.url("/"),
                   *(["--enable-logging=stderr"] if asked else []),
                   wrapper=("sh", "-c", 'exec "$@" 2>"$0"', stderr_file))
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Flooding")
    wait_for(lambda: window.caption.startswith("Wrote "),
             timeout=FLOOD_SECONDS * 6, what="the end of the flood")
    written = int(window.caption.split()[1])
    window.close()
    assert shell.wait_exit() == 0
    with open(stderr_file, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    flood = [line for line in lines if re.fullmatch(r"js: flood \d+", line)]
    if not asked:
        assert flood == [], "the page's console reached standard error"
        assert not [line for line in lines if "flood" in line]
        return
    numbers = sorted(int(line.split()[-1]) for line in flood)
    assert numbers == list(range(written)), (
        "%d of %d lines on standard error" % (len(numbers), written))
