"""The Win32 runtime's command line as Windows gives it: one string from
GetCommandLineW, split by Windows' rules, where "/" starts a switch too.
How switches are looked up otherwise is the unit tests' table."""

import json

import pytest

from wine_harness import COMMAND_LINE_PROBE


def look_up(wine, name, *args):
    code, out = wine.run(COMMAND_LINE_PROBE, name, *args)
    assert code == 0, out
    answer = json.loads(out)
    return answer["found"], "".join(map(chr, answer["value"]))


@pytest.mark.parametrize("args, name, found, value", [
    (["/Type=renderer"], "tYPE", True, "renderer"),
    (["/url=a"], "url", True, "a"),
    (["/Flag"], "flag", True, ""),
    (["--url=a b"], "url", True, "a b"),
    (['--url=say "hi"'], "url", True, 'say "hi"'),
    (["--url=C:\\my dir\\"], "url", True, "C:\\my dir\\"),
    (["--url=b\u00fccher"], "url", True, "b\u00fccher"),
    (["plain word", "/url=x"], "url", True, "x"),
], ids=["slash-mixed-case", "slash", "slash-no-value", "spaces",
        "quotes", "backslashes-before-the-end", "non-ascii",
        "after-a-quoted-plain-argument"])
def test_windows_command_line_reaches_the_switches(wine, args, name, found,
                                                    value):
    assert look_up(wine, name, *args) == (found, value)
