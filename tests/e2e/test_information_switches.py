"""--help and --version as a user meets them: on a machine without a
display, printed on standard output, exit code 0, nothing started and
nothing written."""

import os
import re
import subprocess

import pytest

import harness

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..")


def run(args, tmp_path, stdout=subprocess.PIPE):
    """Runs the shell without a display, with an empty HOME, working and
    temporary folder; answers (exit code, stdout, stderr, files left)."""
    folders = [tmp_path / name for name in ("home", "cwd", "tmp")]
    for folder in folders:
        folder.mkdir()
    done = subprocess.run(
        [harness.BINARY] + args, cwd=folders[1], stdout=stdout,
        stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=30,
        env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
             "HOME": str(folders[0]), "TMPDIR": str(folders[2])})
    left = [path for folder in folders for path in harness.files_under(folder)]
    return (done.returncode, (done.stdout or b"").decode(),
            done.stderr.decode(), left)


def manual_options():
    """The switches that the manual page's OPTIONS section lists."""
    with open(os.path.join(SOURCE, "doc", "ravelune.1.in")) as f:
        page = f.read()
    options = page.split(".SH OPTIONS\n", 1)[1].split("\n.SH ", 1)[0]
    tags = re.findall(r"^\.TP\n(.*)$", options, re.M)
    return [re.sub(r"^\.\w+ |\\f.|\\|\s", "", tag) for tag in tags]


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(\S+ VERSION (\S+)", f.read()).group(1)


def packaged_engine_version():
    """The installed engine's version, as its Debian package names it: what
    the shell's --version is checked against. Every other test learns the
    engine from the shell (running_engine)."""
    version = subprocess.run(
        ["dpkg-query", "-W", "-f=${Version}", "libqt6webenginecore6"],
        check=True, capture_output=True, text=True).stdout
    return re.match(r"\d+\.\d+\.\d+", version).group(0)


# Whatever else is on the command line, the answer is the same.
HELP_CASES = {
    "alone": ["--help"],
    "among-other-switches": ["--url=file:///nowhere/index.html", "--HELP",
                             "--remote-debugging-port=9333"],
    "single-dash": ["-help"],
}


@pytest.mark.parametrize("args", HELP_CASES.values(), ids=HELP_CASES.keys())
def test_help_prints_the_usage_and_every_option_of_the_manual(tmp_path, args):
    code, out, err, left = run(args, tmp_path)
    assert (code, err, left) == (0, "", [])
    assert out.startswith("Usage: ravelune [--url=ADDRESS]")
    listed = re.findall(r"^  (-\S+)$", out, re.M)
    assert listed == manual_options() == [
        "--url=ADDRESS", "--help", "--version", "--disable-popup-blocking",
        "--enable-logging=stderr"]
    assert "ravelune(1)" in out
    assert max(len(line) for line in out.splitlines()) < 80


def test_version_names_the_program_the_engine_and_its_chromium(tmp_path):
    code, out, err, left = run(["--version"], tmp_path)
    assert (code, err, left) == (0, "", [])
    program, engine = out.splitlines()
    assert program == "ravelune " + project_version()
    match = re.fullmatch(r"Qt WebEngine (\S+) \(Chromium (\d+)(\.\d+){3}\)",
                         engine)
    assert match, engine
    assert match.group(1) == packaged_engine_version()
    assert int(match.group(2)) >= 100


def test_an_answer_that_cannot_be_written_fails(tmp_path):
    with open("/dev/full", "wb") as full:
        code, _, err, _ = run(["--version"], tmp_path, stdout=full)
    assert (code, err) == (1, "")


def test_other_switches_still_start_the_shell(tmp_path):
    # Without a display the start fails as it always did: the switch was
    # not taken for one of the two.
    code, out, err, _ = run(["--helpful", "--versions"], tmp_path)
    assert (code, out) == (0, "")
    assert err == "%s: cannot open the X display\n" % harness.BINARY
