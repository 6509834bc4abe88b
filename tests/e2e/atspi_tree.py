"""Prints, as JSON, what a screen reader sees of one application over
AT-SPI: its accessible tree with roles and names.

Run as its own process (/usr/bin/python3) with the private buses in its
environment, so that the test process never connects to them itself.
Usage: atspi_tree.py APPLICATION_NAME
"""

import json
import sys

import pyatspi

MAX_DEPTH = 30


def describe(node, depth):
    entry = {"role": node.getRoleName(), "name": node.name, "children": []}
    if depth < MAX_DEPTH:
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                entry["children"].append(describe(child, depth + 1))
    return entry


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    found = [describe(app, 0) for app in desktop
             if app is not None and app.name == sys.argv[1]]
    json.dump(found, sys.stdout)


main()
