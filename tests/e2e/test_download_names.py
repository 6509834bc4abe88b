"""A download's suggested name is a name, never a path: whatever the page
or the server suggests, Return in the save dialog writes one file in the
downloads folder, under the name Chromium gives it, and nothing anywhere
else."""

import json
import os
import urllib.parse

import pytest

import keyboard
import page_probe
from harness import files_under, send_html, wait_for
from loopback_server import LoopbackServer, QuietHandler, send_body, served

PAGE = "<!DOCTYPE html><meta charset=utf-8><title>Names</title><p>Files"

# How each name reaches the shell: the server's plain and extended
# Content-Disposition names, a link's download attribute, and the last part
# of the address.
STARTS = {
    "header": "location.href = '/header?' + encodeURIComponent(%s)",
    "filename*": "location.href = '/extended?' + %s",
    "attribute": "(() => { const a = document.createElement('a');"
                 " a.href = '/plain'; a.download = %s; document.body.append(a);"
                 " a.click(); a.remove(); })()",
    "url": "location.href = '/file/' + %s",
}

# What the page suggests, how, and the name Chromium saves it under ("{root}"
# is the test's own folder, written with "_" for "/" where it is saved).
NAMES = [
    ("header", "report.pdf", "report.pdf"),
    ("header", "../../escape.txt", "_.._escape.txt"),
    ("header", "~/.config/autostart/evil.desktop",
     "__.config_autostart_evil.desktop"),
    ("header", "~/.bash_aliases", "__.bash_aliases"),
    ("header", "{root}/absolute.txt", "{root}_absolute.txt"),
    ("header", "..\\\\..\\\\windows.txt", "_.._windows.txt"),
    ("header", ".hidden", "hidden"),
    ("header", "...", "download"),
    ("header", "name.txt. . ", "name.txt. ._"),
    ("header", "a" * 300 + ".txt", "a" * 251 + ".txt"),
    ("filename*", "..%2F..%2Fx", "_.._x"),
    ("filename*", "invoice%E2%80%AEtxt.desktop", "invoice_txt.desktop"),
    ("filename*", "a%0Ab.txt", "a_b.txt"),
    ("filename*", "a%1B%5B31mb.txt", "a_[31mb.txt"),
    ("filename*", "a%00b.txt", "a_b.txt"),
    ("filename*", "%7E", "_"),
    ("filename*", "a%3Ab%2Ac%3Fd%22e%3Cf%3Eg%7Ch.txt", "a_b_c_d_e_f_g_h.txt"),
    ("attribute", "../../x", "_.._x"),
    ("attribute", "{root}/y.txt", "{root}_y.txt"),
    ("attribute", "invoice\u202etxt.desktop", "invoice_txt.desktop"),
    ("attribute", "a\nb.txt", "a_b.txt"),
    ("url", "..%2F..%2Fx", "_.._x"),
    ("url", "file.bin", "file.bin"),
]


class NameServer(LoopbackServer):
    """The page, and a file under each kind of suggested name."""

    def __init__(self):
        class Handler(QuietHandler):
            def do_GET(self):
                path, _, query = self.path.partition("?")
                headers = []
                if path == "/":
                    send_html(self, 200, PAGE)
                    return
                if path == "/header":
                    headers = [("Content-Disposition",
                                'attachment; filename="%s"'
                                % urllib.parse.unquote(query))]
                elif path == "/extended":
                    headers = [("Content-Disposition",
                                "attachment; filename*=UTF-8''" + query)]
                send_body(self, 200, b"saved", "application/octet-stream",
                          headers)

        super().__init__(Handler)


server = served(NameServer)


def case_id(case):
    how, raw, _ = case
    return "%s-%s" % (how, raw[:40].encode("unicode_escape").decode())


def save_with_return(shell):
    dialog = wait_for(lambda: next(
        (w for w in shell.windows() if w.caption == "Save File"), None),
        what="the save dialog")
    keyboard.wait_focus(dialog)
    keyboard.press(shell.xvfb, "Return")


def everything_under(shell, temporary):
    return sorted(files_under(shell.root) + files_under(temporary))


def saves_only(launch, server, temporary, how, raw, expected, folder_name):
    """Starts a download of |raw| as |how| says, answers the dialog with
    Return and checks that the one file written is |expected| in HOME's
    |folder_name|, which is made first where it is not HOME itself."""
    shell = launch("--url=" + server.url("/"), env={"TMPDIR": temporary})
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Names")
    folder = os.path.join(shell.home, folder_name)
    if folder_name:
        os.mkdir(folder)
    raw = raw.format(root=shell.root)
    expected = expected.format(root=shell.root.replace("/", "_"))
    before = everything_under(shell, temporary)
    page = page_probe.page_titled(shell, "Names")
    page_probe.evaluate(page, STARTS[how] % json.dumps(raw),
                        user_gesture=True)
    save_with_return(shell)
    target = os.path.join(folder, expected)
    # The file, or the first file of it anywhere else under the test's
    # folder.
    wait_for(lambda: os.path.exists(target) or any(
        not p.startswith(folder) for p in files_under(shell.root)
        if p not in before), what=target)
    assert os.path.exists(target), [p for p in files_under(shell.root) if p not in before]
    wait_for(lambda: os.listdir(folder) == [expected],
             what="only %s in %s" % (expected, folder))
    with open(target, "rb") as f:
        assert f.read() == b"saved"
    window.close()
    assert shell.wait_exit() == 0
    assert [p for p in everything_under(shell, temporary)
            if p not in before] == [target]


@pytest.mark.parametrize("case", NAMES, ids=[case_id(c) for c in NAMES])
def test_saved_in_downloads_under_a_safe_name(launch, server, tmp_path, case):
    saves_only(launch, server, str(tmp_path), *case, "Downloads")


def test_saved_in_home_without_a_downloads_folder(launch, server, tmp_path):
    saves_only(launch, server, str(tmp_path), "header", "../../escape.txt",
               "_.._escape.txt", "")
