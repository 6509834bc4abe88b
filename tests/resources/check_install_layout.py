#!/usr/bin/env python3
"""Install the build into a scratch prefix and check the desktop integration.

Usage: check_install_layout.py CMAKE BUILD_DIR BINDIR DATADIR EXECUTABLE

The desktop entry is only useful if it names the installed executable, a
page that is installed with it and the icon, so beyond the files existing we
check that their names agree.
"""

import os
import struct
import subprocess
import sys
import tempfile

ICON_SIZES = [16, 32, 48]
WM_CLASS = "Ravelune"  # class part of the WM_CLASS our windows carry


class Problem(Exception):
    pass


def install(cmake, build_dir, prefix):
    env = dict(os.environ)
    env.pop("DESTDIR", None)  # would send the files somewhere else
    run = subprocess.run([cmake, "--install", build_dir, "--prefix", prefix],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         universal_newlines=True, env=env)
    if run.returncode:
        raise Problem("cmake --install failed:\n" + run.stdout)


def desktop_keys(path):
    if not os.path.isfile(path):
        raise Problem("missing %s" % path)
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep:
                keys.setdefault(key, value)
    return keys


def expect_key(keys, key, expected):
    if keys.get(key) != expected:
        raise Problem("desktop entry %s: expected %r, got %r" % (key, expected, keys.get(key)))


def check_png(path, size):
    if not os.path.isfile(path):
        raise Problem("missing %s" % path)
    with open(path, "rb") as f:
        head = f.read(26)
    if len(head) < 26 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise Problem("%s: not a PNG" % path)
    width, height, depth, colour_type = struct.unpack(">IIBB", head[16:26])
    if (width, height, depth, colour_type) != (size, size, 8, 6):
        raise Problem("%s: expected %dx%d 8-bit RGBA, got %dx%d depth %d colour type %d"
                      % (path, size, size, width, height, depth, colour_type))


def check_exec(command, prefix, datadir, executable):
    """The entry runs the installed executable on a page that the same
    installation holds, at the place the package puts it (prefix /usr)."""
    argv = command.split()
    if not argv or argv[0] != executable:
        raise Problem("desktop entry Exec %r does not run %s" % (command, executable))
    urls = [a[len("--url="):] for a in argv[1:] if a.startswith("--url=")]
    page_dir = "/usr/%s/ravelune/sample/" % datadir
    if len(urls) != 1 or not urls[0].startswith(page_dir):
        raise Problem("desktop entry Exec %r opens no page under %s" % (command, page_dir))
    page = os.path.join(prefix, urls[0][len("/usr/"):])
    if not os.path.isfile(page):
        raise Problem("desktop entry opens %s, which is not installed" % urls[0])


def check_layout(prefix, bindir, datadir, executable):
    program = os.path.join(prefix, bindir, executable)
    if not os.access(program, os.X_OK):
        raise Problem("missing or not executable: %s" % program)
    keys = desktop_keys(os.path.join(prefix, datadir, "applications", "ravelune.desktop"))
    check_exec(keys.get("Exec", ""), prefix, datadir, executable)
    expect_key(keys, "StartupWMClass", WM_CLASS)
    icon = keys.get("Icon", "")
    for size in ICON_SIZES:
        name = "%dx%d" % (size, size)
        check_png(os.path.join(prefix, datadir, "icons", "hicolor", name, "apps",
                               icon + ".png"), size)


def main(argv):
    if len(argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    cmake, build_dir, bindir, datadir, executable = argv[1:]
    with tempfile.TemporaryDirectory() as prefix:
        try:
            install(cmake, build_dir, prefix)
            check_layout(prefix, bindir, datadir, executable)
        except Problem as e:
            print("FAIL: %s" % e)
            return 1
    print("OK: installed executable, desktop entry, its page and icons")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
