"""Prints, one JSON line each, the pop-up menus that a screen reader is
told of over AT-SPI as they are shown: their entries in order, each
separator as "-", each item as its name, with " (disabled)" after it when
it cannot be chosen. Prints "ready" once listening. Runs until ended.

Run as its own process (/usr/bin/python3) with the private buses in its
environment.
"""

import json
import sys

import pyatspi


def entry(node):
    if node.getRoleName() == "separator":
        return "-"
    enabled = node.getState().contains(pyatspi.STATE_ENABLED)
    return node.name if enabled else node.name + " (disabled)"


def on_event(event):
    menu = event.source
    # A menu is told of once more, empty, as it goes.
    if (menu.getRoleName() != "popup menu" or not event.detail1
            or not menu.childCount):
        return
    print(json.dumps([entry(menu.getChildAtIndex(index))
                      for index in range(menu.childCount)]), flush=True)


pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:showing")
print("ready", flush=True)
sys.stdout.flush()
pyatspi.Registry.start()
