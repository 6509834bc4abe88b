"""The Win32 runtime's command line: switch names are case-blind, however
the program or the user spells them, as the engine API answers them."""

import json

import pytest

from wine_harness import COMMAND_LINE_PROBE


def look_up(wine, name, *args):
    code, out = wine.run(COMMAND_LINE_PROBE, name, *args)
    assert code == 0, out
    answer = json.loads(out)
    return answer["found"], "".join(map(chr, answer["value"]))


@pytest.mark.parametrize("args, name, found, value", [
    (["--url=a"], "URL", True, "a"),
    (["--URL=a"], "url", True, "a"),
    (["/Type=renderer"], "tYPE", True, "renderer"),
    (["-Url=File:///A.html"], "uRl", True, "File:///A.html"),
    (["--URL=a", "--url=b", "--Url=c"], "url", True, "c"),
    (["--Flag"], "FLAG", True, ""),
    (["--url=a"], "urls", False, ""),
    (["--", "--URL=a"], "url", False, ""),
], ids=["asked-upper", "given-upper", "slash-mixed", "value-keeps-case",
        "last-spelling-wins", "no-value", "other-name", "after-dashes"])
def test_switch_is_found_whatever_the_case_of_its_name(wine, args, name,
                                                        found, value):
    assert look_up(wine, name, *args) == (found, value)
