"""The engine the shell runs on, as the shell itself names it
(`ravelune --version`), and what the tests expect of it where engines
differ. Every module that depends on the engine asks here: each difference
is one row below, with the first engine that has it, so the support of an
engine goes with its rows."""

import re
import subprocess

import harness


def named_engine():
    """(Qt WebEngine's version as a tuple, Chromium's major version), read
    from the shell's --version."""
    said = subprocess.run([harness.BINARY, "--version"], check=True,
                          capture_output=True, text=True,
                          stdin=subprocess.DEVNULL).stdout
    found = re.search(r"^Qt WebEngine (\d+(?:\.\d+)*) \(Chromium (\d+)\.",
                      said, re.M)
    return tuple(int(n) for n in found.group(1).split(".")), int(found.group(2))


VERSION, CHROMIUM = named_engine()


def since(*version):
    return VERSION >= version


# The runtime answers a download once the user has chosen, and the engine
# writes it beside the chosen file; before, into a private folder of the
# shell's from the start.
DOWNLOAD_ANSWER_WAITS = since(6, 10)

# A file opened through a picker is granted for reading at the pick; 6.4
# grants it only once the page asks (requestPermission()).
READ_GRANTED_AT_PICK = since(6, 8)

# The runtime reaches a failed sub-frame through the engine's frames;
# before, its frame scripts report one under a secret, through the console.
SUB_FRAMES_THROUGH_THE_ENGINE = since(6, 8)
