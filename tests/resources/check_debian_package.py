#!/usr/bin/env python3
"""Build the Debian package into a scratch folder and check what it holds.

Usage: check_debian_package.py CPACK BUILD_DIR VERSION ENGINE_VERSION

The package must carry the executable, its manual page, the desktop entry,
the sample app that entry opens and the icons at the places Debian
expects, with the copyright file and the changelog; depend on the
libraries the binary links, as dpkg-shlibdeps worked them out, and on the
engine at least at the version it was built against, which its own
version names. (lintian, in CI, judges the rest.)
"""

import gzip
import os
import subprocess
import sys
import tempfile

CHANGELOG = "./usr/share/doc/ravelune/changelog.gz"
FILES = [
    "./usr/bin/ravelune",
    "./usr/share/man/man1/ravelune.1.gz",
    "./usr/share/doc/ravelune/copyright",
    CHANGELOG,
    "./usr/share/applications/ravelune.desktop",
    # The page the desktop entry opens.
    "./usr/share/ravelune/sample/index.html",
] + ["./usr/share/icons/hicolor/%dx%d/apps/ravelune.png" % (s, s)
     for s in (16, 32, 48)]
# Libraries the executable links, whatever the release calls their versions.
LINKED = ["libqt6webenginecore6", "libqt6webenginewidgets6", "libqt6widgets6",
          "libx11-6", "libc6"]


def run(*command):
    return subprocess.run(command, check=True, capture_output=True,
                          text=True).stdout


def main():
    cpack, build_dir, version, engine = sys.argv[1:]
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        run(cpack, "-G", "DEB", "--config",
            os.path.join(build_dir, "CPackConfig.cmake"), "-B", scratch)
        deb = os.path.join(scratch, "ravelune_%s_amd64.deb" % version)
        if not os.path.exists(deb):
            sys.exit("no %s among %s" % (os.path.basename(deb),
                                         os.listdir(scratch)))
        listing = run("dpkg-deb", "--contents", deb)
        paths = {line.split()[-1] for line in listing.splitlines()}
        problems += ["missing " + f for f in FILES if f not in paths]
        mode = [line.split()[0] for line in listing.splitlines()
                if line.split()[-1] == FILES[0]]
        if mode and mode[0] != "-rwxr-xr-x":
            problems.append("the executable has mode " + mode[0])
        fields = {k: run("dpkg-deb", "--field", deb, k).strip()
                  for k in ("Package", "Version", "Architecture", "Depends")}
        if (fields["Package"], fields["Version"], fields["Architecture"]) != (
                "ravelune", version, "amd64"):
            problems.append("control fields %r" % fields)
        depends = {d.strip().split()[0].split(":")[0]
                   for alternative in fields["Depends"].split(",")
                   for d in alternative.split("|")}
        problems += ["does not depend on " + name for name in LINKED
                     if name not in depends]
        engine_needed = "libqt6webenginecore6 (>= %s)" % engine
        if engine_needed not in fields["Depends"]:
            problems.append("does not require " + engine_needed)
        unpacked = os.path.join(scratch, "unpacked")
        run("dpkg-deb", "--extract", deb, unpacked)
        with gzip.open(os.path.join(unpacked, CHANGELOG), "rt") as f:
            latest = f.readline()
        if not latest.startswith("ravelune (%s) " % version):
            problems.append("the changelog's latest entry is " + latest)
        if not version.endswith("+qt" + ".".join(engine.split(".")[:2])):
            problems.append("version %s names no engine" % version)
    if problems:
        sys.exit("\n".join(problems))
    print("package ok:", fields["Depends"])


if __name__ == "__main__":
    main()
