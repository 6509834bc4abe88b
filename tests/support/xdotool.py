"""A user's keyboard and mouse on an X server, through xdotool (XTEST)."""

import subprocess

TIMEOUT = 120


def xdotool(display_name, *args, env=None):
    """Runs xdotool with |args| on the X server |display_name| and answers
    what it printed; |env| adds to its environment."""
    environment = dict(env or {})
    environment["DISPLAY"] = display_name
    return subprocess.run(["xdotool"] + [str(a) for a in args],
                          env=environment, capture_output=True, text=True,
                          check=True, timeout=TIMEOUT).stdout
