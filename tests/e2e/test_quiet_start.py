"""A start on a bare machine: no UTF-8 locale, no runtime directory, no
session bus (containers, servers, X over SSH, CI). The run stays quiet,
leaves no files and no processes, and still handles any text."""

import json
import os
import shutil
import subprocess
import sys
import urllib.parse

import pytest

import harness
from error_page import file_not_found
from harness import wait_for

HERE = os.path.dirname(os.path.abspath(__file__))

TITLE = "Gr\u00fc\u00dfe \u2013 \u65e5\u672c\u8a9e \U0001F600"

# The harness passes no locale variables at all, the bare case.
LOCALES = {
    "unset": {},
    "lc-all-c": {"LC_ALL": "C"},
    "lang-posix": {"LANG": "POSIX"},
}


@pytest.mark.parametrize("locale", LOCALES.values(), ids=LOCALES.keys())
def test_without_a_utf8_locale_text_is_whole_and_nothing_is_said(
        launch, tmp_path, locale):
    folder = tmp_path / "\u00e4\u00f6 \u0434\u043e\u043c"
    folder.mkdir()
    page = folder / "\u30da\u30fc\u30b8.html"
    page.write_text("<title>%s</title><p>%s</p>" % (TITLE, TITLE),
                    encoding="utf-8")
    address = "file://" + str(page)
    # As the engine spells it: the path percent-escaped as UTF-8.
    escaped = "file://" + urllib.parse.quote(str(page))

    shell = launch("--url=" + address, env=locale)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, TITLE)
    assert shell.evaluate("location.href") == escaped
    assert shell.evaluate("document.body.innerText") == TITLE

    window.close()
    assert shell.wait_exit() == 0
    output = [shell.output]

    missing = escaped.replace(".html", "-missing.html")
    shell = launch("--url=" + address.replace(".html", "-missing.html"),
                   env=locale)
    window = shell.wait_windows(1)[0]
    shell.wait_text(file_not_found(missing))
    window.close()
    assert shell.wait_exit() == 0
    output.append(shell.output)

    # Only what the engine says about its remote-debugging port.
    for out, err in output:
        assert out == ""
        assert [line for line in err.splitlines()
                if line and "DevTools listening on" not in line
                and "emote debugging" not in line] == []


def test_without_a_runtime_directory_nothing_is_said_or_made(
        launch, pages, tmp_path):
    # Qt's stand-in for a missing runtime directory would go to TMPDIR.
    temporary = tmp_path / "tmp"
    temporary.mkdir()
    server = pages({"/q": "<title>Quiet</title>"})
    shell = launch("--url=" + server.url("/q"), debug=False,
                   env={"XDG_RUNTIME_DIR": "", "TMPDIR": str(temporary)})
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Quiet")
    assert list(temporary.iterdir()) == []
    window.close()
    assert shell.wait_exit() == 0
    assert shell.output == ("", "")
    assert list(temporary.iterdir()) == []
    assert shell.written_files() == []


def test_without_a_session_bus_no_process_is_left(xvfb, pages, tmp_path):
    # With dbus-x11 the libraries would autolaunch a session bus that
    # outlives the run; a sub-reaper keeps whatever the run leaves below it.
    assert shutil.which("dbus-launch"), "needs dbus-x11 (dbus-launch)"
    report = tmp_path / "left.json"
    home = tmp_path / "home"
    home.mkdir()
    server = pages({"/q": "<title>Quiet</title>"})
    run = subprocess.Popen(
        [sys.executable, os.path.join(HERE, "subreaper.py"), str(report),
         harness.BINARY, "--url=" + server.url("/q")],
        env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
             "HOME": str(home), "DISPLAY": xvfb.name},
        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
        stderr=subprocess.PIPE, start_new_session=True)
    try:
        window = wait_for(lambda: harness.Shell.windows_on(xvfb),
                          what="the window")[0]
        wait_for(lambda: window.caption == "Quiet", what="the title")
        window.close()
        out, err = run.communicate(timeout=harness.TIMEOUT)
    finally:
        if run.poll() is None:
            os.killpg(run.pid, 9)
            run.wait()
    assert run.returncode == 0
    assert (out, err) == (b"", b"")
    assert json.loads(report.read_text()) == []


def machine_id():
    for path in ("/var/lib/dbus/machine-id", "/etc/machine-id"):
        try:
            with open(path) as f:
                return f.read().strip()
        except OSError:
            pass
    return None


class SessionBus:
    """A private session bus: listening at |path|, or autolaunched on the
    X display |display| as the D-Bus libraries would (path None)."""

    def __init__(self, path, display=None):
        if path is None:
            launch = subprocess.run(
                ["dbus-launch", "--autolaunch=" + machine_id(), "--sh-syntax"],
                env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                     "DISPLAY": display},
                capture_output=True, text=True, timeout=harness.TIMEOUT)
            values = dict(line.split("=", 1)[0:2] for line in
                          launch.stdout.replace(";", "\n").split("\n")
                          if "=" in line)
            self.address = values["DBUS_SESSION_BUS_ADDRESS"].strip("'")
            self.pid = int(values["DBUS_SESSION_BUS_PID"])
            self.process = None
            return
        self.address = "unix:path=" + path
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--address=" + self.address],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(path), what="the session bus")

    def call(self, method, *args):
        return subprocess.run(
            ["dbus-send", "--bus=" + self.address, "--print-reply",
             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus." + method] + list(args),
            capture_output=True, text=True).stdout

    def client_pids(self):
        pids = set()
        for line in self.call("ListNames").split('"'):
            if line.startswith(":"):
                reply = self.call("GetConnectionUnixProcessID",
                                  "string:" + line).split()
                if reply and reply[-1].isdigit():
                    pids.add(int(reply[-1]))
        return pids

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
        else:
            os.kill(self.pid, 15)


@pytest.mark.parametrize("where", ["runtime-dir", "address", "autolaunched"])
def test_a_session_bus_that_exists_is_used(xvfb, launch, pages, tmp_path,
                                           where):
    if where == "autolaunched" and not machine_id():
        pytest.skip("no machine id: D-Bus cannot autolaunch here")
    runtime_dir = tmp_path / "xdg"
    runtime_dir.mkdir(mode=0o700)
    bus = (SessionBus(None, xvfb.name) if where == "autolaunched"
           else SessionBus(str(runtime_dir / "bus")))
    try:
        env = {"runtime-dir": {"XDG_RUNTIME_DIR": str(runtime_dir)},
               "address": {"DBUS_SESSION_BUS_ADDRESS": bus.address},
               "autolaunched": {}}[where]
        server = pages({"/q": "<title>Quiet</title>"})
        shell = launch("--url=" + server.url("/q"), debug=False, env=env)
        window = shell.wait_windows(1)[0]
        shell.wait_caption(window, "Quiet")
        wait_for(lambda: bus.client_pids() & set(shell.process_tree()),
                 what="the shell on the session bus")
        window.close()
        assert shell.wait_exit() == 0
    finally:
        bus.stop()
