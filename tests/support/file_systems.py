"""A file system of its own for a test: a tmpfs mounted on a folder (the
tests run as root), gone when the block ends."""

import contextlib
import subprocess


@contextlib.contextmanager
def tmpfs_on(folder, size=None):
    options = ["-o", "size=%s" % size] if size else []
    subprocess.run(["mount", "-t", "tmpfs"] + options + ["tmpfs", folder],
                   check=True)
    try:
        yield folder
    finally:
        subprocess.run(["umount", folder], check=True)
