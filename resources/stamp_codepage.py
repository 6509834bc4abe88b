#!/usr/bin/env python3
"""Set the code page of every resource in a COFF object made by windres.

Usage: stamp_codepage.py OBJECT CODEPAGE

windres writes code page 0 into each resource data entry whatever the script's
`#pragma code_page` says; the linker copies the field unchanged into the
executable, so we fix it in the object, in place.
"""

import struct
import sys


class BadObject(Exception):
    pass


def unpack(fmt, data, offset):
    if offset < 0 or offset + struct.calcsize(fmt) > len(data):
        raise BadObject("truncated at offset %d" % offset)
    return struct.unpack_from(fmt, data, offset)


def rsrc_sections(obj):
    """(file offset, size) of each .rsrc section's raw data."""
    _, count, _, _, _, optional_size, _ = unpack("<HHIIIHH", obj, 0)
    table = 20 + optional_size
    for n in range(count):
        name, _, _, size, start = unpack("<8sIIII", obj, table + 40 * n)
        if name.rstrip(b"\0") == b".rsrc":
            yield start, size


def data_entries(section, offset=0, depth=0):
    """Offsets within the section of the data entries under a directory.

    Resource trees are exactly three levels deep (type, name, language).
    """
    named, ids = unpack("<HH", section, offset + 12)
    for n in range(named + ids):
        _, target = unpack("<II", section, offset + 16 + 8 * n)
        is_directory = bool(target & 0x80000000)
        if is_directory != (depth < 2):
            raise BadObject("resource tree is not three levels deep")
        if is_directory:
            yield from data_entries(section, target & 0x7FFFFFFF, depth + 1)
        else:
            yield target


def stamp(obj, codepage):
    found = 0
    for start, size in rsrc_sections(obj):
        section = obj[start:start + size]
        for entry in data_entries(section):
            unpack("<IIII", section, entry)
            struct.pack_into("<I", obj, start + entry + 8, codepage)
            found += 1
    if not found:
        raise BadObject("no resources found")


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: stamp_codepage.py OBJECT CODEPAGE\n")
        return 2
    path, codepage = argv[1], int(argv[2])
    with open(path, "rb") as f:
        obj = bytearray(f.read())
    try:
        stamp(obj, codepage)
    except BadObject as e:
        sys.stderr.write("%s: %s\n" % (path, e))
        return 1
    with open(path, "wb") as f:
        f.write(obj)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
