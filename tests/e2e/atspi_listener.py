"""Prints, one JSON line each, what a screen reader is told of over AT-SPI,
by the kind named as the only argument:

  names  the new accessible name of every object that reports one;
  menus  the pop-up menus shown: their entries in order, each separator as
         "-", each item as its name, with " (disabled)" after it when it
         cannot be chosen.

Prints "ready" once listening. Runs until ended. Run as its own process
(/usr/bin/python3) with the private buses in its environment.
"""

import json
import sys

import pyatspi


def name_changed(event):
    print(json.dumps({"role": event.source.getRoleName(),
                      "name": event.source.name}), flush=True)


def entry(node):
    if node.getRoleName() == "separator":
        return "-"
    enabled = node.getState().contains(pyatspi.STATE_ENABLED)
    return node.name if enabled else node.name + " (disabled)"


def menu_shown(event):
    menu = event.source
    # A menu is told of once more, empty, as it goes.
    if (menu.getRoleName() != "popup menu" or not event.detail1
            or not menu.childCount):
        return
    print(json.dumps([entry(menu.getChildAtIndex(index))
                      for index in range(menu.childCount)]), flush=True)


LISTENERS = {
    "names": (name_changed, "object:property-change:accessible-name"),
    "menus": (menu_shown, "object:state-changed:showing"),
}

listener, event_type = LISTENERS[sys.argv[1]]
pyatspi.Registry.registerEventListener(listener, event_type)
print("ready", flush=True)
pyatspi.Registry.start()
