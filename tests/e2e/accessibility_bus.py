"""A private D-Bus session with an AT-SPI bus on it, as a desktop with a
screen reader running has, and a way to read what the screen reader reads.

Every process started here is in a process group of its own and is ended
by stop(); processes_left() tells whether any of them survived.
"""

import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

import processes
from harness import TIMEOUT, wait_for

SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
HERE = os.path.dirname(os.path.abspath(__file__))
TREE_SCRIPT = os.path.join(HERE, "atspi_tree.py")
LISTENER_SCRIPT = os.path.join(HERE, "atspi_listener.py")

SESSION_CONFIG = """<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class AccessibilityBus:
    """A session bus (nothing activatable on it) and the AT-SPI bus
    launcher, both on |xvfb|'s display."""

    def __init__(self, xvfb, screen_reader=True):
        self.root = tempfile.mkdtemp(prefix="ravelune-a11y-")
        self.home = os.path.join(self.root, "home")
        self.runtime_dir = os.path.join(self.root, "xdg")
        for path in (self.home, self.runtime_dir):
            os.mkdir(path, 0o700)
        config = os.path.join(self.root, "session.conf")
        with open(config, "w") as f:
            f.write(SESSION_CONFIG % self.root)
        self.groups = []
        read_end, write_end = os.pipe()
        self._start(["dbus-daemon", "--config-file=" + config, "--nofork",
                     "--print-address=%d" % write_end], pass_fds=[write_end])
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.address = pipe.readline().strip()
        self.env = {
            "DISPLAY": xvfb.name,
            "DBUS_SESSION_BUS_ADDRESS": self.address,
        }
        flag = "1" if screen_reader else "0"
        # The launcher keeps the switches in GSettings: in memory here, as
        # nothing on this bus could store them.
        self._start([BUS_LAUNCHER, "--launch-immediately", "--a11y=" + flag,
                     "--screen-reader=" + flag],
                    extra_env={"GSETTINGS_BACKEND": "memory"})
        self.a11y_address = wait_for(self._a11y_address,
                                     what="the AT-SPI bus")

    def _start(self, argv, pass_fds=(), extra_env=None,
               stdout=subprocess.DEVNULL):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
        }
        env.update(getattr(self, "env", {}))
        env.update(extra_env or {})
        process = subprocess.Popen(
            argv, env=env, pass_fds=pass_fds, stdin=subprocess.DEVNULL,
            stdout=stdout, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.groups.append(process)
        return process

    def _bus_call(self, *args):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus"] + list(args),
            env=self.client_env(), capture_output=True, text=True, timeout=10)
        return result.stdout if result.returncode == 0 else None

    def _a11y_address(self):
        reply = self._bus_call("org.a11y.Bus.GetAddress")
        if not reply or '"' not in reply:
            return None
        return reply.split('"')[1]

    def client_env(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
        }
        env.update(self.env)
        return env

    def turn_screen_reader_on(self):
        """What a screen reader does when it starts."""
        assert self._bus_call(
            "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
            "string:ScreenReaderEnabled", "variant:boolean:true") is not None

    def _reader_env(self):
        env = self.client_env()
        env["AT_SPI_BUS_ADDRESS"] = self.a11y_address
        return env

    def _listen(self, kind):
        """Starts listening as a screen reader does (see atspi_listener.py);
        answers the listener once it listens. End it with stop()."""
        listener = self._start([SYSTEM_PYTHON, LISTENER_SCRIPT, kind],
                               extra_env=self._reader_env(),
                               stdout=subprocess.PIPE)
        assert read_line(listener, lambda line: line == "ready")
        return listener

    def listen_for_names(self):
        """Listens for name changes."""
        return self._listen("names")

    def listen_for_menus(self):
        """Listens for pop-up menus being shown."""
        return self._listen("menus")

    def tree(self, application):
        """The accessible trees of the applications named |application|."""
        env = self._reader_env()
        try:
            result = subprocess.run(
                [SYSTEM_PYTHON, TREE_SCRIPT, application], env=env,
                capture_output=True, text=True, timeout=20)
        except subprocess.TimeoutExpired:
            return []
        if result.returncode != 0:
            return []
        return json.loads(result.stdout)

    def processes_left(self):
        """Live (not zombie) processes of the groups started here."""
        groups = {process.pid for process in self.groups}
        return [pid for pid, entry in processes.table().items()
                if processes.is_live(entry) and entry.pgrp in groups]

    def stop(self):
        """Ends every process started here, the bus's helpers included."""
        for process in reversed(self.groups):
            _signal_group(process.pid, signal.SIGTERM)
        for process in self.groups:
            process.wait()
        try:
            wait_for(lambda: not self.processes_left(), timeout=10,
                     what="the bus processes to end")
        except AssertionError:
            for process in self.groups:
                _signal_group(process.pid, signal.SIGKILL)
        shutil.rmtree(self.root, ignore_errors=True)


def _signal_group(group, number):
    try:
        os.killpg(group, number)
    except ProcessLookupError:
        pass

def find(node, predicate):
    """Every node under |node| (itself included) that |predicate| accepts."""
    found = [node] if predicate(node) else []
    for child in node["children"]:
        found += find(child, predicate)
    return found


def read_line(process, predicate, timeout=TIMEOUT):
    """Reads |process|'s output lines until one that |predicate| accepts,
    which it answers; None if none came in time."""
    deadline = time.monotonic() + timeout
    while True:
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return None
        ready, _, _ = select.select([process.stdout], [], [], remaining)
        if not ready:
            return None
        line = process.stdout.readline()
        if not line:
            return None
        line = line.decode("utf-8").strip()
        if predicate(line):
            return line
