#!/usr/bin/env python3
"""Build the example app's Debian package and check that its menu entry can
work once installed.

Usage: check_example_package.py BUILD_SCRIPT

The entry must run ravelune on a page the package holds, name the window
class that it asks ravelune for, and name an icon the package holds; the
package must depend on ravelune, which shows the app.
"""

import os
import subprocess
import sys
import tempfile


def run(*command):
    return subprocess.run(command, check=True, capture_output=True,
                          text=True).stdout


def entry_keys(text):
    keys = {}
    for line in text.splitlines():
        key, sep, value = line.partition("=")
        if sep:
            keys.setdefault(key, value)
    return keys


def main():
    build_script = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        run("bash", build_script, scratch)
        debs = [n for n in os.listdir(scratch) if n.endswith("_all.deb")]
        if len(debs) != 1:
            sys.exit("expected one package, got %r" % os.listdir(scratch))
        deb = os.path.join(scratch, debs[0])
        listing = run("dpkg-deb", "--contents", deb)
        paths = {line.split()[-1][1:] for line in listing.splitlines()}
        fields = {k: run("dpkg-deb", "--field", deb, k).strip()
                  for k in ("Package", "Architecture", "Depends")}
        name = fields["Package"]
        entry_path = "/usr/share/applications/%s.desktop" % name
        if entry_path not in paths:
            sys.exit("no %s in the package" % entry_path)
        unpacked = os.path.join(scratch, "root")
        run("dpkg-deb", "--extract", deb, unpacked)
        with open(unpacked + entry_path, encoding="utf-8") as f:
            keys = entry_keys(f.read())
        argv = keys.get("Exec", "").split()
        switches = dict(a[2:].partition("=")[::2] for a in argv[1:]
                        if a.startswith("--"))
        if argv[:1] != ["ravelune"]:
            problems.append("the entry runs %r, not ravelune" % argv[:1])
        if switches.get("url") not in paths:
            problems.append("the entry opens %r, which the package does not"
                            " hold" % switches.get("url"))
        if not switches.get("class") or (
                keys.get("StartupWMClass") != switches.get("class")):
            problems.append("StartupWMClass %r is not the class asked for"
                            " (%r)" % (keys.get("StartupWMClass"),
                                       switches.get("class")))
        icon = "/usr/share/icons/hicolor/scalable/apps/%s.svg" % keys.get(
            "Icon")
        if icon not in paths:
            problems.append("no icon %s in the package" % icon)
        if fields["Architecture"] != "all":
            problems.append("architecture %s" % fields["Architecture"])
        if "ravelune" not in [d.strip().split()[0]
                              for d in fields["Depends"].split(",")]:
            problems.append("does not depend on ravelune: %r"
                            % fields["Depends"])
        for path in paths:
            mode = [line.split()[0] for line in listing.splitlines()
                    if line.split()[-1][1:] == path][0]
            if mode not in ("drwxr-xr-x", "-rw-r--r--"):
                problems.append("%s has mode %s" % (path, mode))
    if problems:
        sys.exit("\n".join(problems))
    print("example package ok:", debs[0])


if __name__ == "__main__":
    main()
