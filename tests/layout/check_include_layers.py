"""Checks that every quoted include names its layer and runs one way only.

Every header is named from the tree's root ("cef/core/check.h"), the engine
API's as CEF names them ("include/cef_app.h"), so an include says which
layer it reaches. The program reaches only the engine API; the core, the
API and its own; a backend, the core and its own; inside the Qt backend,
each folder reaches its own headers and those of the folders below it in
QT_LAYERS. Tests and the bench may reach anything. A name that is not
found from the root (a bare name) is refused as well, except the headers
the build writes. Exits 1, naming each include that breaks a rule.

Usage: check_include_layers.py SOURCE_DIR
"""

import pathlib
import re
import sys

# Top first. "." is the backend's own top level.
QT_LAYERS = [".", "browser", "window", "start_up", "profile", "page", "x11",
             "engine", "base"]

# What each area may include, beside its own headers.
REACHES = {
    "cef/include": [],
    "cef/common": ["cef/include"],
    "cef/core": ["cef/include"],
    "cef/backend_qt": ["cef/include", "cef/core"],
    "cef/backend_win": ["cef/include", "cef/core"],
    "app": ["cef/include", "handler"],
    "handler": ["cef/include"],
}
ANYTHING = ("tests", "bench")
AREAS = ["cef/include", "cef/common", "cef/core", "cef/backend_qt",
         "cef/backend_win", "app", "handler"] + list(ANYTHING)

# Written by the build, found on the include path it adds.
GENERATED = {"program_manual.h", "page_programs.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def area_of(path):
    for area in AREAS:
        if path == area or path.startswith(area + "/"):
            return area
    return None


def target_of(source, name):
    """The included file's path from the root, or None for a bare name."""
    if name.startswith("include/") and (source / "cef" / name).is_file():
        return "cef/" + name
    if (source / name).is_file() and area_of(name):
        return name
    return None


def qt_layer(path):
    inner = path[len("cef/backend_qt/"):]
    return inner.split("/")[0] if "/" in inner else "."


def rule_broken(path, target):
    area, reached = area_of(path), area_of(target)
    if area in ANYTHING or reached == area and area != "cef/backend_qt":
        return None
    if reached == area:
        rank = {layer: i for i, layer in enumerate(QT_LAYERS)}
        here, there = qt_layer(path), qt_layer(target)
        if here not in rank:
            return "folder %r is in no layer" % here
        if there in rank and rank[there] < rank[here]:
            return "a layer above it"
        return None
    if reached not in REACHES.get(area, []):
        return "a layer it may not reach"
    return None


def broken_includes(source):
    found = []
    for area in AREAS:
        for file in sorted((source / area).rglob("*")):
            if file.suffix not in (".cc", ".h", ".c") or "build" in file.parts:
                continue
            path = file.relative_to(source).as_posix()
            for name in INCLUDE.findall(file.read_text()):
                if name in GENERATED:
                    continue
                target = target_of(source, name)
                if target is None:
                    found.append("%s includes %s, not named from the root"
                                 % (path, name))
                    continue
                why = rule_broken(path, target)
                if why:
                    found.append("%s includes %s, %s" % (path, name, why))
    return found


def main():
    found = broken_includes(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
