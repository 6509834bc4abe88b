"""Runs the MinGW build's programs under Wine on a private Xvfb.

One fresh Wine prefix in a temporary folder per test module: Wine's first
start in it takes seconds, later starts much less. Windows are found and
closed through X11 as in the end-to-end tests; what Win32 itself says about
them comes from window_probe.exe, run in the same prefix.
"""

import json
import os
import shutil
import subprocess
import tempfile

from Xlib import X, display

from waiting import wait_count
from x_server import mapped_windows

WINE64 = os.environ.get("WINE64", "/usr/lib/wine/wine64")
WINESERVER = os.environ.get("WINESERVER", "/usr/lib/wine/wineserver")
PROGRAM = os.environ.get("RAVELUNE_WINE_CHECK", "ravelune_wine_check.exe")
WINDOW_PROBE = os.environ.get("WINDOW_PROBE", "window_probe.exe")
RESOURCE_CHECKER = os.environ.get("RESOURCE_CHECKER", "resource_checker.exe")
COMMAND_LINE_PROBE = os.environ.get("COMMAND_LINE_PROBE",
                                    "command_line_probe.exe")
EXTRA_RESOURCE_STUB = os.environ.get("EXTRA_RESOURCE_STUB",
                                     "extra_resource_stub.exe")
MANIFEST = os.environ.get("RAVELUNE_MANIFEST", "ravelune.manifest")

# The window class of the runtime's browser windows.
BROWSER_CLASS = "RaveluneWineCheckBrowser"
# Wine names a program's X11 windows after its executable.
PROGRAM_WM_CLASS = os.path.basename(PROGRAM).encode()
# Making a prefix and the first start in it are slow on a loaded machine.
BOOT_TIMEOUT = 300
TIMEOUT = 120


def windows_path(path):
    """The path as a Windows program under Wine names it (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WinePrefix:
    """A fresh Wine prefix on |xvfb|; stop() ends every process in it."""

    def __init__(self, xvfb):
        self.xvfb = xvfb
        self.root = tempfile.mkdtemp(prefix="ravelune-wine-")
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.root,
            "WINEPREFIX": os.path.join(self.root, "prefix"),
            "WINEDEBUG": "-all",
            # No download prompt for Wine's .NET or HTML engine, and no
            # desktop menu entries written.
            "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe=",
            "DISPLAY": xvfb.name,
            # Arguments reach Windows programs decoded as UTF-8.
            "LC_ALL": "C.UTF-8",
        }
        self.processes = []
        try:
            subprocess.run([WINE64, "wineboot", "--init"], env=self.env,
                           stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=BOOT_TIMEOUT,
                           check=True)
        except BaseException:
            self.stop()
            raise

    def start(self, program, *args):
        process = subprocess.Popen(
            [WINE64, program] + list(args), env=self.env, cwd=self.root,
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE)
        self.processes.append(process)
        return process

    def run(self, program, *args, timeout=TIMEOUT):
        """Runs |program| to its end: (exit code, standard output)."""
        process = self.start(program, *args)
        out, _ = process.communicate(timeout=timeout)
        return process.returncode, out.decode("utf-8", "replace")

    def probe(self):
        """Win32's view of every browser window: a list of dicts."""
        code, out = self.run(WINDOW_PROBE, BROWSER_CLASS)
        assert code == 0, out
        return [json.loads(line) for line in out.splitlines() if line]

    def stop(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.communicate()
        subprocess.run([WINESERVER, "-k"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=TIMEOUT)
        # Returns once the server, and so every Wine process, has gone.
        subprocess.run([WINESERVER, "-w"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=TIMEOUT)
        shutil.rmtree(self.root, ignore_errors=True)


def program_windows(xvfb):
    """The program's mapped top-level X11 windows."""
    return mapped_windows(
        xvfb, lambda window: (window.wm_class or [None])[0] == PROGRAM_WM_CLASS)


def wait_program_window(xvfb):
    return wait_count(lambda: program_windows(xvfb), 1, TIMEOUT,
                      what="program window")[0]


class MapWatch:
    """Records every top-level window mapped on |xvfb| while it is open."""

    def __init__(self, xvfb):
        self.connection = display.Display(xvfb.name)
        self.mapped = []

    def __enter__(self):
        root = self.connection.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.connection.sync()
        return self

    def __exit__(self, *exc):
        self.connection.sync()
        while self.connection.pending_events():
            event = self.connection.next_event()
            if event.type == X.MapNotify:
                self.mapped.append(event.window.id)
        self.connection.close()
        return False
