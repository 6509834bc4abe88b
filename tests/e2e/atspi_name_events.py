"""Prints, one JSON line each, the accessible-name changes that a screen
reader is told of over AT-SPI: the new name of every object that reports
one. Prints "ready" once listening. Runs until ended.

Run as its own process (/usr/bin/python3) with the private buses in its
environment.
"""

import json
import sys

import pyatspi


def on_event(event):
    print(json.dumps({"role": event.source.getRoleName(),
                      "name": event.source.name}), flush=True)


pyatspi.Registry.registerEventListener(
    on_event, "object:property-change:accessible-name")
print("ready", flush=True)
sys.stdout.flush()
pyatspi.Registry.start()
