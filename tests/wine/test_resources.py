"""The executable's resources read by Win32 itself under Wine, beside the
project's own PE reader (tests/resources/check_resources.py)."""

from wine_harness import (EXTRA_RESOURCE_STUB, MANIFEST, PROGRAM,
                          RESOURCE_CHECKER, windows_path)


def check(wine, executable):
    return wine.run(RESOURCE_CHECKER, windows_path(executable),
                    windows_path(MANIFEST))


def test_win32_reads_the_manifest_and_both_icon_groups(wine):
    code, out = check(wine, PROGRAM)
    assert code == 0, out
    assert "ok: manifest 1, 991 bytes, identical to the file" in out
    for group in (100, 101):
        for size, bits in [(32, 4), (16, 4), (48, 8), (32, 8), (16, 8),
                           (48, 32), (32, 32), (16, 32)]:
            line = "%dx%d %d bpp accepted by CreateIconFromResourceEx" % (
                size, size, bits)
            assert sum(1 for l in out.splitlines()
                       if l.startswith("ok: icon group %d " % group)
                       and l.endswith(line)) >= 1, (group, line, out)
    assert "ok: no version information" in out


def test_win32_checker_rejects_version_information(wine):
    code, out = check(wine, EXTRA_RESOURCE_STUB)
    assert code == 1, out
    assert "FAIL: GetFileVersionInfoSizeW finds version information" in out
