#!/usr/bin/env python3
"""Check the resources of a Windows executable linked with ravelune.rc.

Usage: check_resources.py EXE

Reads the PE file itself (no Windows tools needed) and compares it with what
ravelune.exe must carry: the manifest, two icon groups of eight images each,
all in US English and code page 1252, and nothing else. Prints the first field
that differs and exits 1, or exits 0 when everything matches.
"""

import struct
import sys

MACHINE_X86_64 = 0x8664
PE32_PLUS = 0x20B
SUBSYSTEM_WINDOWS_GUI = 2
RESOURCE_DIRECTORY_INDEX = 2

RT_ICON = 3
RT_GROUP_ICON = 14
RT_MANIFEST = 24
LANGUAGE_EN_US = 0x0409
CODEPAGE = 1252

# (size, bits per pixel) in the order each group lists its images.
IMAGES = [(32, 4), (16, 4), (48, 8), (32, 8), (16, 8), (48, 32), (32, 32), (16, 32)]
GROUPS = {100: list(range(1, 9)), 101: list(range(9, 17))}
EXPECTED_IDS = {RT_ICON: list(range(1, 17)), RT_GROUP_ICON: sorted(GROUPS), RT_MANIFEST: [1]}
PALETTE_ENTRIES = {4: 16, 8: 256, 32: 0}
BITMAPINFOHEADER_SIZE = 40

STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

SUPPORTED_OS = [
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
]
MANIFEST_SIZE = 991


class Mismatch(Exception):
    """The first field that is not what it must be."""


def expect(field, actual, expected):
    if actual != expected:
        raise Mismatch("%s: expected %r, got %r" % (field, expected, actual))


def need(data, offset, size, field):
    """Report a short file by the name of the field that is cut off."""
    if offset < 0 or offset + size > len(data):
        raise Mismatch("%s: truncated (needs %d bytes at offset %d, file has %d)"
                       % (field, size, offset, len(data)))


def unpack(fmt, data, offset, field):
    need(data, offset, struct.calcsize(fmt), field)
    return struct.unpack_from(fmt, data, offset)


def element(name, attributes=(), content=""):
    attrs = "".join(' %s="%s"' % pair for pair in attributes)
    return "<%s%s>%s</%s>" % (name, attrs, content, name)


def expected_manifest():
    """The manifest as it must be stored: compact, explicit end tags."""
    identity = element("assemblyIdentity", [
        ("type", "Win32"), ("name", "Microsoft.Windows.Common-Controls"),
        ("version", "6.0.0.0"), ("processorArchitecture", "*"),
        ("publicKeyToken", "6595b64144ccf1df"), ("language", "*")])
    dependency = element("dependency", (), element("dependentAssembly", (), identity))
    level = element("requestedExecutionLevel", [("level", "asInvoker")])
    trust = element("trustInfo", [("xmlns", "urn:schemas-microsoft-com:asm.v3")],
                    element("security", (), element("requestedPrivileges", (), level)))
    systems = "".join(element("supportedOS", [("Id", guid)]) for guid in SUPPORTED_OS)
    compatibility = element(
        "compatibility", [("xmlns", "urn:schemas-microsoft-com:compatibility.v1")],
        element("application", (), systems))
    return element("assembly", [("xmlns", "urn:schemas-microsoft-com:asm.v1"),
                                ("manifestVersion", "1.0")],
                   dependency + trust + compatibility).encode("utf-8")


# --- PE headers ---------------------------------------------------------------

class Image:
    """The parts of a PE file the resource check needs."""

    def __init__(self, data):
        self.data = data
        self.sections = []  # (name, virtual address, virtual size, raw size, raw offset)
        self.resource_rva = 0

    def file_offset(self, rva, size, field):
        """Map an RVA range to the file, which must hold all of it."""
        for name, address, virtual_size, raw_size, raw_offset in self.sections:
            if address <= rva and rva + size <= address + max(virtual_size, raw_size):
                offset = raw_offset + rva - address
                if rva + size > address + raw_size:
                    raise Mismatch("%s: RVA 0x%x+%d lies past the stored data of section %s"
                                   % (field, rva, size, name))
                need(self.data, offset, size, field)
                return offset
        raise Mismatch("%s: RVA 0x%x+%d is in no section" % (field, rva, size))


def read_pe(data):
    expect("DOS header signature", data[:2], b"MZ")
    (pe_offset,) = unpack("<I", data, 0x3C, "DOS header e_lfanew")
    (signature,) = unpack("<4s", data, pe_offset, "PE signature")
    expect("PE signature", signature, b"PE\0\0")
    coff = pe_offset + 4
    machine, section_count, _, symbols_at, symbol_count, optional_size, _ = unpack(
        "<HHIIIHH", data, coff, "COFF file header")
    expect("COFF Machine", hex(machine), hex(MACHINE_X86_64))
    optional = coff + 20
    (magic,) = unpack("<H", data, optional, "optional header Magic")
    expect("optional header Magic", hex(magic), hex(PE32_PLUS))
    os_major, os_minor = unpack("<HH", data, optional + 40, "MajorOperatingSystemVersion")
    expect("MajorOperatingSystemVersion", os_major, 6)
    expect("MinorOperatingSystemVersion", os_minor, 0)
    sub_major, sub_minor = unpack("<HH", data, optional + 48, "MajorSubsystemVersion")
    expect("MajorSubsystemVersion", sub_major, 6)
    expect("MinorSubsystemVersion", sub_minor, 0)
    (subsystem,) = unpack("<H", data, optional + 68, "Subsystem")
    expect("Subsystem", subsystem, SUBSYSTEM_WINDOWS_GUI)
    (directory_count,) = unpack("<I", data, optional + 108, "NumberOfRvaAndSizes")
    if directory_count <= RESOURCE_DIRECTORY_INDEX:
        raise Mismatch("NumberOfRvaAndSizes: %d leaves no resource directory" % directory_count)
    image = Image(data)
    image.resource_rva, resource_size = unpack(
        "<II", data, optional + 112 + 8 * RESOURCE_DIRECTORY_INDEX, "resource data directory")
    if not image.resource_rva or not resource_size:
        raise Mismatch("resource data directory: empty, the file has no resources")
    table = optional + optional_size
    for n in range(section_count):
        field = "section header %d" % (n + 1)
        name, virtual_size, address, raw_size, raw_offset = unpack(
            "<8sIIII", data, table + 40 * n, field)
        name = name.rstrip(b"\0").decode("latin-1")
        need(data, raw_offset, raw_size, "section %s data" % name)
        image.sections.append((name, address, virtual_size, raw_size, raw_offset))
    if symbols_at:
        # The string table follows the symbols and starts with its own size.
        strings_at = symbols_at + 18 * symbol_count
        (strings_size,) = unpack("<I", data, strings_at, "COFF string table size")
        need(data, strings_at, strings_size, "COFF string table")
    image.file_offset(image.resource_rva, 16, "resource directory")
    return image


# --- resource tree --------------------------------------------------------------

def directory_entries(image, offset, field):
    """(id, target, file offset of the entry) for each entry of a directory.

    Entries naming something by string are refused: ours are all numbered.
    """
    base = image.file_offset(image.resource_rva, 0, field)
    named, numbered = unpack("<HH", image.data, base + offset + 12, field + " entry counts")
    expect(field + " named entries", named, 0)
    entries = []
    for n in range(numbered):
        at = base + offset + 16 + 8 * n
        name, target = unpack("<II", image.data, at, "%s entry %d" % (field, n + 1))
        entries.append((name, target, at))
    return entries


def subdirectory(target, field):
    if not target & 0x80000000:
        raise Mismatch("%s: expected a directory, got a data entry" % field)
    return target & 0x7FFFFFFF


def read_data_entry(image, offset, field):
    """The bytes a data entry points at, and its code page."""
    if offset & 0x80000000:
        raise Mismatch("%s: expected a data entry, got a directory" % field)
    base = image.file_offset(image.resource_rva, 0, field)
    rva, size, codepage, _ = unpack("<IIII", image.data, base + offset, field + " data entry")
    start = image.file_offset(rva, size, field + " data")
    return image.data[start:start + size], codepage


def ids(entries):
    return [name for name, _, _ in entries]


def read_resources(image):
    """Walk the type / id / language tree, insisting on our ids at each level.

    Checking each level before descending keeps a corrupt count from sending
    us through thousands of bogus entries, and names the level that is wrong.
    """
    resources = {}
    types = directory_entries(image, 0, "resource types")
    expect("resource types", ids(types), sorted(EXPECTED_IDS))
    for type_id, type_target, _ in types:
        field = "resource type %d" % type_id
        names = directory_entries(image, subdirectory(type_target, field), field)
        expect(field + " ids", ids(names), EXPECTED_IDS[type_id])
        for name_id, name_target, _ in names:
            field = "resource type %d id %d" % (type_id, name_id)
            languages = directory_entries(image, subdirectory(name_target, field), field)
            expect(field + " languages", [hex(n) for n in ids(languages)], [hex(LANGUAGE_EN_US)])
            data, codepage = read_data_entry(image, languages[0][1], field)
            expect(field + " code page", codepage, CODEPAGE)
            resources[(type_id, name_id)] = data
    return resources


# --- content ------------------------------------------------------------------

def check_manifest(data):
    expect("manifest size", len(data), MANIFEST_SIZE)
    expected = expected_manifest()
    if data != expected:
        at = next(i for i, (a, b) in enumerate(zip(data, expected)) if a != b)
        raise Mismatch("manifest byte %d: expected %r, got %r"
                       % (at, expected[at:at + 24], data[at:at + 24]))


def check_group(group_id, data, images):
    field = "icon group %d" % group_id
    reserved, kind, count = unpack("<HHH", data, 0, field + " header")
    expect(field + " reserved", reserved, 0)
    expect(field + " type", kind, 1)
    expect(field + " count", count, len(IMAGES))
    expect(field + " size", len(data), 6 + 14 * len(IMAGES))
    for n, ((size, bpp), image_id) in enumerate(zip(IMAGES, GROUPS[group_id])):
        entry = "%s entry %d" % (field, n + 1)
        width, height, colours, zero, planes, bits, length, nid = unpack(
            "<BBBBHHIH", data, 6 + 14 * n, entry)
        expect(entry + " nId", nid, image_id)
        expect(entry + " width", width, size % 256)
        expect(entry + " height", height, size % 256)
        expect(entry + " colour count", colours, 16 if bpp == 4 else 0)
        expect(entry + " reserved", zero, 0)
        expect(entry + " planes", planes, 1)
        expect(entry + " bit count", bits, bpp)
        expect(entry + " bytesInRes", length, len(images[image_id]))


def row_bytes(width, bpp):
    """Bitmap rows are padded to a multiple of 32 bits."""
    return (width * bpp + 31) // 32 * 4


def check_image(image_id, data, size, bpp):
    field = "icon %d (%dx%d, %d bpp)" % (image_id, size, size, bpp)
    header = unpack("<IiiHHIIiiII", data, 0, field + " BITMAPINFOHEADER")
    names = ["biSize", "biWidth", "biHeight", "biPlanes", "biBitCount", "biCompression",
             "biSizeImage", "biXPelsPerMeter", "biYPelsPerMeter", "biClrUsed", "biClrImportant"]
    wanted = [BITMAPINFOHEADER_SIZE, size, 2 * size, 1, bpp, 0, 0, 0, 0, 0, 0]
    for name, actual, expected in zip(names, header, wanted):
        expect("%s %s" % (field, name), actual, expected)
    palette_size = 4 * PALETTE_ENTRIES[bpp]
    colour_size = row_bytes(size, bpp) * size
    mask_size = row_bytes(size, 1) * size
    expect(field + " size (header + palette + colour bitmap + mask)", len(data),
           BITMAPINFOHEADER_SIZE + palette_size + colour_size + mask_size)
    palette = data[BITMAPINFOHEADER_SIZE:BITMAPINFOHEADER_SIZE + palette_size]
    if bpp == 4:
        entries = [(r, g, b, reserved) for b, g, r, reserved in
                   struct.iter_unpack("<4B", palette)]
        expect(field + " palette (RGB + reserved)", entries,
               [rgb + (0,) for rgb in STANDARD_16])
    if bpp == 32:
        start = BITMAPINFOHEADER_SIZE
        check_alpha(field, data[start + 3:start + colour_size:4])


def check_alpha(field, alpha):
    """32-bit images must blend their edges, not just cut them out."""
    graded = sum(1 for a in alpha if 0 < a < 255)
    if not graded:
        raise Mismatch("%s alpha: expected graded values between 0 and 255, got only %s"
                       % (field, sorted(set(alpha))))
    if 255 not in alpha:
        raise Mismatch("%s alpha: expected opaque pixels, got none" % field)


def check_contents(by_id):
    check_manifest(by_id[(RT_MANIFEST, 1)])
    images = {name: data for (kind, name), data in by_id.items() if kind == RT_ICON}
    for group_id in sorted(GROUPS):
        check_group(group_id, by_id[(RT_GROUP_ICON, group_id)], images)
        for image_id, (size, bpp) in zip(GROUPS[group_id], IMAGES):
            check_image(image_id, images[image_id], size, bpp)
    first, second = (GROUPS[g] for g in sorted(GROUPS))
    for a, b in zip(first, second):
        if images[a] != images[b]:
            raise Mismatch("icon %d: expected the same bytes as icon %d, they differ" % (b, a))


def check(data):
    """Raise Mismatch naming the first field that is wrong."""
    image = read_pe(data)
    check_contents(read_resources(image))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check_resources.py EXE\n")
        return 2
    try:
        with open(argv[1], "rb") as f:
            data = f.read()
        check(data)
    except OSError as e:
        print("FAIL: %s: cannot read: %s" % (argv[1], e.strerror))
        return 1
    except Mismatch as e:
        print("FAIL: %s: %s" % (argv[1], e))
        return 1
    print("OK: %s: manifest, 2 icon groups, 16 icon images" % argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
