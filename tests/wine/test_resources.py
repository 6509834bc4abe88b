"""The executable's resources read by Win32 itself under Wine, beside the
project's own PE reader (tests/resources/check_resources.py)."""

from wine_harness import (EXTRA_RESOURCE_STUB, MANIFEST, PROGRAM,
                          RESOURCE_CHECKER, windows_path)

# (size, bits per pixel) in the order both groups list their images.
IMAGES = [(32, 4), (16, 4), (48, 8), (32, 8), (16, 8), (48, 32), (32, 32),
          (16, 32)]
GROUPS = {100: 1, 101: 9}  # group id -> id of its first image


def check(wine, executable):
    return wine.run(RESOURCE_CHECKER, windows_path(executable),
                    windows_path(MANIFEST))


def test_win32_reads_the_manifest_and_both_icon_groups(wine):
    code, out = check(wine, PROGRAM)
    assert code == 0, out
    lines = out.splitlines()
    assert "ok: manifest 1, 991 bytes, identical to the file" in lines
    for group, first in GROUPS.items():
        for n, (size, bits) in enumerate(IMAGES):
            assert ("ok: icon group %d image %d (icon %d) %dx%d %d bpp "
                    "accepted by CreateIconFromResourceEx"
                    % (group, n + 1, first + n, size, size, bits)) in lines, out
    assert "ok: both icon groups hold the same images" in lines
    assert "ok: no version information" in lines


def test_win32_checker_rejects_version_information(wine):
    code, out = check(wine, EXTRA_RESOURCE_STUB)
    assert code == 1, out
    assert "FAIL: GetFileVersionInfoSizeW finds version information" in out
