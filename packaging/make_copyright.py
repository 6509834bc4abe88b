#!/usr/bin/env python3
"""Write the Debian copyright file from the project's licence.

Usage: make_copyright.py LICENSE CONTACT OUTPUT

OUTPUT is in Debian's machine-readable format: every file under the one
licence, its holders and text taken from LICENSE (the MIT licence, which
Debian calls Expat), so that the two cannot differ.
"""

import re
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    licence_path, contact, output = sys.argv[1:]
    with open(licence_path, encoding="utf-8") as f:
        licence = f.read()
    holders = re.search(r"^Copyright \(c\) (.+)$", licence, re.M)
    start = licence.find("Permission is hereby granted")
    if not holders or start < 0:
        sys.exit("make_copyright.py: %s is not the MIT licence" % licence_path)
    # Continuation lines start with a space; an empty one is " .".
    text = "\n".join(" " + line if line else " ."
                     for line in licence[start:].strip().splitlines())
    with open(output, "w", encoding="utf-8") as f:
        f.write("Format: https://www.debian.org/doc/packaging-manuals/"
                "copyright-format/1.0/\n"
                "Upstream-Name: Ravelune\n"
                "Upstream-Contact: %s\n\n"
                "Files: *\n"
                "Copyright: %s\n"
                "License: Expat\n%s\n" % (contact, holders.group(1), text))


if __name__ == "__main__":
    main()
