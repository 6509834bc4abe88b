"""The example app's menu entry, run from the source tree: its command shows
the app in a window of the app's own class."""

import os

from harness import wait_for
from x_server import mapped_windows, of_class

EXAMPLE = os.path.realpath(os.path.join(
    os.path.dirname(__file__), "..", "..", "examples", "hello-app"))
INSTALLED = "/usr/share/hello-app/"


def entry_command():
    """The entry's Exec, with the installed app folder read as the
    example's own."""
    with open(os.path.join(EXAMPLE, "hello-app.desktop"),
              encoding="utf-8") as f:
        keys = dict(line.rstrip("\n").split("=", 1) for line in f
                    if "=" in line)
    argv = keys["Exec"].replace(INSTALLED, EXAMPLE + "/app/").split()
    return argv, keys["StartupWMClass"].encode()


def test_the_entrys_command_shows_the_app_in_its_own_class(launch, xvfb):
    argv, wm_class = entry_command()
    assert argv[0] == "ravelune"
    shell = launch(*argv[1:])
    window = wait_for(lambda: mapped_windows(xvfb, of_class(wm_class)),
                      what="a window of class %r" % wm_class)[0]
    shell.wait_caption(window, "Hello app")
    assert window.wm_class == [b"ravelune", wm_class]
    # Its script runs: a click counts. The caption comes from the head, so
    # the script at the end of the body may not have run yet.
    wait_for(lambda: shell.evaluate("document.readyState") == "complete",
             what="the app's document to finish loading")
    shell.evaluate("document.getElementById('click').click(); 0")
    assert shell.evaluate("document.getElementById('count').textContent") == "1"
    window.close()
    assert shell.wait_exit() == 0
