#!/usr/bin/env python3
"""The resource checker must pass the real stub and name the field it rejects.

Needs two executables built from the resource scripts (CMake passes them):
  RESOURCES_STUB_EXE   linked with resources/ravelune.rc
  RESOURCES_EXTRA_EXE  linked with extra_resource.rc (one resource too many)
"""

import collections
import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # leave the source tree as it was
import check_resources as checker  # noqa: E402

Location = collections.namedtuple("Location", "language_entry data_entry data")


def read(variable):
    path = os.environ.get(variable)
    if not path:
        raise RuntimeError("set %s to the executable to check" % variable)
    with open(path, "rb") as f:
        return f.read()


def locate(data, type_id, name_id):
    """File offsets of a resource's language entry, data entry and bytes."""
    image = checker.read_pe(data)
    base = image.file_offset(image.resource_rva, 0, "")
    offset = 0
    for wanted in (type_id, name_id):
        entries = checker.directory_entries(image, offset, "")
        offset = next(t for n, t, _ in entries if n == wanted) & 0x7FFFFFFF
    (_, target, language_entry), = checker.directory_entries(image, offset, "")
    rva, size = struct.unpack_from("<II", data, base + target)
    return Location(language_entry, base + target, image.file_offset(rva, size, ""))


def optional_header(data):
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    return pe_offset + 24


def patch(data, offset, fmt, value):
    out = bytearray(data)
    struct.pack_into(fmt, out, offset, value)
    return bytes(out)


def failure(data):
    """The checker's complaint about data, or None if it accepts it."""
    try:
        checker.check(data)
    except checker.Mismatch as e:
        return str(e)
    return None


def resource_table(data):
    """Every resource by (type, name, language): its code page and bytes.

    Read without the checker's own walk, so that the two can disagree.
    """
    image = checker.read_pe(data)
    base = image.file_offset(image.resource_rva, 0, "")

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
        return [struct.unpack_from("<II", data, base + offset + 16 + 8 * n)
                for n in range(named + numbered)]

    table = {}
    for type_id, names in entries(0):
        for name_id, languages in entries(names & 0x7FFFFFFF):
            for language, target in entries(languages & 0x7FFFFFFF):
                rva, size, code_page = struct.unpack_from("<III", data, base + target)
                at = image.file_offset(rva, size, "")
                table[(type_id, name_id, language)] = (code_page, data[at:at + size])
    return table


# Each case damages one thing in the good executable; the message must name it.
def truncate_before_subsystem(d):
    return d[:optional_header(d) + 68]


def truncate_in_icon_14(d):
    return d[:locate(d, 3, 14).data + 100]


def console_subsystem(d):
    return patch(d, optional_header(d) + 68, "<H", 3)


def old_os_version(d):
    return patch(d, optional_header(d) + 40, "<H", 5)


def planes_of_icon_6(d):
    return patch(d, locate(d, 3, 6).data + 12, "<H", 1 ^ 0x100)


def bit_count_in_group_101(d):
    return patch(d, locate(d, 14, 101).data + 6 + 14 * 2 + 6, "<H", 4)


def german_manifest(d):
    return patch(d, locate(d, 24, 1).language_entry, "<I", 0x0407)


def code_page_zero(d):
    return patch(d, locate(d, 14, 100).data_entry + 8, "<I", 0)


def palette_of_icon_2(d):
    return patch(d, locate(d, 3, 2).data + 40 + 4 * 7, "<B", 0xC1)


def hard_alpha_in_icon_8(d):
    start = locate(d, 3, 8).data + 40
    out = bytearray(d)
    for at in range(start + 3, start + 16 * 16 * 4, 4):
        out[at] = 255 if out[at] >= 128 else 0
    return bytes(out)


def pixel_of_icon_11(d):
    at = locate(d, 3, 11).data + 40 + 1024 + 200
    return patch(d, at, "<B", d[at] ^ 1)


def manifest_character(d):
    at = locate(d, 24, 1).data + 300
    return patch(d, at, "<B", d[at] ^ 0x20)


CASES = [
    (truncate_before_subsystem, "Subsystem: truncated"),
    (truncate_in_icon_14, "section .rsrc data: truncated"),
    (console_subsystem, "Subsystem: expected 2, got 3"),
    (old_os_version, "MajorOperatingSystemVersion: expected 6, got 5"),
    (planes_of_icon_6, "icon 6 (48x48, 32 bpp) biPlanes: expected 1, got 257"),
    (bit_count_in_group_101, "icon group 101 entry 3 bit count: expected 8, got 4"),
    (german_manifest, "resource type 24 id 1 languages: expected ['0x409'], got ['0x407']"),
    (code_page_zero, "resource type 14 id 100 code page: expected 1252, got 0"),
    (palette_of_icon_2, "icon 2 (16x16, 4 bpp) palette"),
    (hard_alpha_in_icon_8, "icon 8 (16x16, 32 bpp) alpha: expected graded values"),
    (pixel_of_icon_11, "icon 11: expected the same bytes as icon 3"),
    (manifest_character, "manifest byte 300"),
]


class CheckerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.good = read("RESOURCES_STUB_EXE")

    def test_accepts_the_stub(self):
        self.assertIsNone(failure(self.good))

    def test_names_the_damaged_field(self):
        for damage, message in CASES:
            with self.subTest(damage.__name__):
                self.assertIn(message, failure(damage(self.good)) or "accepted")

    def test_rejects_an_extra_resource(self):
        self.assertEqual(failure(read("RESOURCES_EXTRA_EXE")),
                         "resource types: expected [3, 14, 24], got [3, 14, 16, 24]")

    def test_any_truncation_is_a_named_failure(self):
        accepted = [n for n in range(0, len(self.good), 61) if failure(self.good[:n]) is None]
        self.assertEqual(accepted, [])

    def test_flipped_bytes_in_the_directories_are_rejected(self):
        # A flip may go unnoticed only where it leaves every resource as it
        # was (time stamps, reserved fields, an entry moved to an identical
        # icon); anything else must fail as a Mismatch, never as a crash.
        image = checker.read_pe(self.good)
        start = image.file_offset(image.resource_rva, 0, "")
        end = locate(self.good, 3, 1).data
        expected = resource_table(self.good)
        accepted = []
        for at in range(start, end):
            for mask in (0x01, 0x80, 0xFF):
                flipped = patch(self.good, at, "<B", self.good[at] ^ mask)
                if failure(flipped) is None and resource_table(flipped) != expected:
                    accepted.append((at - start, mask))
        self.assertEqual(accepted, [])

    def test_command_line_reports_without_traceback(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "broken.exe")
            with open(path, "wb") as f:
                f.write(self.good[:1000])
            run = subprocess.run([sys.executable, os.path.join(HERE, "check_resources.py"), path],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 universal_newlines=True)
        self.assertEqual(run.returncode, 1)
        self.assertTrue(run.stdout.startswith("FAIL: "), run.stdout)
        self.assertEqual(run.stderr, "")

if __name__ == "__main__":
    unittest.main()
