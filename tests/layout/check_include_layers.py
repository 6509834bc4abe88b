"""Checks that the Qt backend's folders include one another one way only.

Each folder may include its own headers and those of the folders below it
in LAYERS, never one above: a helper that every folder uses lives at the
bottom, and a folder that needs something from a higher one is in the
wrong place. Exits 1, naming each include that runs upward.

Usage: check_include_layers.py BACKEND_DIR
"""

import pathlib
import re
import sys

# Top first. "." is the backend's own top level.
LAYERS = [".", "browser", "start_up", "profile", "page", "x11", "base"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def upward_includes(backend):
    rank = {folder: i for i, folder in enumerate(LAYERS)}
    found = []
    for path in sorted(backend.rglob("*")):
        if path.suffix not in (".cc", ".h"):
            continue
        folder = path.parent.relative_to(backend).as_posix()
        if folder not in rank:
            found.append("%s: folder %r is in no layer" % (path, folder))
            continue
        for name in INCLUDE.findall(path.read_text()):
            target = name.split("/")[0] if "/" in name else None
            if target is None or target not in rank:
                continue  # The core's and the API's headers, by bare name.
            if rank[target] < rank[folder]:
                found.append("%s includes %s, a layer above it" % (path, name))
    return found


def main():
    found = upward_includes(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
