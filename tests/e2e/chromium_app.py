"""Debian's `chromium --app` on the tests' X server, to hold the shell's
behaviour against: a fresh profile, off the network, a DevTools port."""

import os
import shutil
import signal
import subprocess
import tempfile

import devtools
from ports import unused_port
from waiting import wait_for
from x_server import mapped_windows, of_class

BINARY = shutil.which("chromium")
# Stays off the network and skips the first-run UI; root needs no sandbox.
SWITCHES = [
    "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps",
    "--no-default-browser-check", "--password-store=basic",
] + (["--no-sandbox"] if os.geteuid() == 0 else [])


class ChromiumApp:
    """One `chromium --app=URL` run with the window size |size|."""

    def __init__(self, xvfb, url, size=(800, 600), args=()):
        self.xvfb = xvfb
        self.root = tempfile.mkdtemp(prefix="ravelune-chromium-")
        self.port = unused_port()
        argv = [BINARY, "--app=" + url, "--user-data-dir=" + self.root,
                "--remote-debugging-port=%d" % self.port,
                "--window-position=0,0",
                "--window-size=%d,%d" % size] + SWITCHES + list(args)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "HOME": self.root, "DISPLAY": xvfb.name}
        self.process = subprocess.Popen(
            argv, env=env, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)

    def window(self):
        return wait_for(lambda: next(iter(mapped_windows(
            self.xvfb, of_class(b"Chromium"))), None), what="chromium's window")

    def page(self):
        """The app page's DevTools target."""
        return wait_for(lambda: next(iter(devtools.page_targets(self.port)),
                                     None), what="chromium's page")

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
