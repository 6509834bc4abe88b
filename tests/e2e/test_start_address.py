"""What --url names: a file path opens that file as its file: URL, from the
working directory when relative, and a folder with an index.html opens that
page as its app; a URL is loaded as it is; a plain argument opens nothing
and is said so; --class names the windows' class."""

import os
import shutil
import tempfile
import urllib.parse

import pytest

from error_page import file_not_found
from harness import wait_for
from x_server import mapped_windows, of_class

SAMPLE = os.path.realpath(
    os.path.join(os.path.dirname(__file__), "..", "..", "sample"))


def file_url(path):
    return "file://" + urllib.parse.quote(path)


@pytest.fixture
def folder():
    """A scratch folder whose own name has a space and a non-ASCII letter."""
    root = tempfile.mkdtemp(prefix="ravelune start ä-")
    yield root
    shutil.rmtree(root, ignore_errors=True)


def write_page(path, title):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><title>%s</title><p>%s</p>" % (title, title))


def test_the_apps_file_name_from_its_folder_shows_the_app(launch):
    shell = launch("--url=index.html", cwd=SAMPLE)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Ravelune sample")
    assert shell.evaluate("location.href") == file_url(
        os.path.join(SAMPLE, "index.html"))
    # The app's own stylesheet loads: the folder of the path is the app's.
    assert "sans-serif" in shell.evaluate(
        "getComputedStyle(document.body).fontFamily")
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("start, given, page", [
    ("", "./a b/\u00fc \u65e5.html", "a b/\u00fc \u65e5.html"),
    ("app", "../shared/page.html", "shared/page.html"),
    ("", "{root}/deep/../page.html", "page.html"),
], ids=["relative-spaces-non-ascii", "relative-upward", "absolute"])
def test_a_path_opens_the_file_it_names(launch, folder, start, given, page):
    target = os.path.join(folder, page)
    write_page(target, "Opened \u00fc")
    cwd = os.path.join(folder, start)
    os.makedirs(cwd, exist_ok=True)
    shell = launch("--url=" + given.format(root=folder), cwd=cwd)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Opened \u00fc")
    assert shell.evaluate("location.href") == file_url(target)
    window.close()
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("start, given", [
    ("", "myapp"), ("", "myapp/"), ("myapp", "."), ("", "{root}/myapp"),
], ids=["relative", "trailing-slash", "working-folder", "absolute"])
def test_a_folder_opens_its_index_as_its_app(launch, folder, start, given):
    app = os.path.join(folder, "myapp")
    write_page(os.path.join(app, "index.html"), "Folder app")
    with open(os.path.join(app, "page.js"), "w", encoding="utf-8") as f:
        f.write("document.title = 'Folder app ran';")
    with open(os.path.join(app, "index.html"), "a", encoding="utf-8") as f:
        f.write("<script src='page.js'></script>")
    shell = launch("--url=" + given.format(root=folder),
                   cwd=os.path.join(folder, start))
    window = shell.wait_windows(1)[0]
    # Its own script ran: the folder is the app's.
    shell.wait_caption(window, "Folder app ran")
    assert shell.evaluate("location.href") == file_url(
        os.path.join(app, "index.html"))
    window.close()
    assert shell.wait_exit() == 0


def test_a_plain_argument_is_said_and_the_run_goes_on(launch, folder):
    write_page(os.path.join(folder, "index.html"), "Plain")
    shell = launch("index.html", "--url=about:blank", cwd=folder)
    window = shell.wait_windows(1)[0]
    wait_for(lambda: shell.evaluate("location.href") == "about:blank",
             what="the --url address")
    window.close()
    assert shell.wait_exit() == 0
    said = [line for line in shell.output[1].splitlines()
            if "index.html" in line]
    assert said == ["ravelune: not opened: index.html; the shell opens what "
                    "--url= names, as in --url=index.html"]


def test_a_file_name_read_as_an_address_is_said(launch, folder):
    write_page(os.path.join(folder, "a:b.html"), "Colon")
    shell = launch("--url=a:b.html", cwd=folder)
    window = shell.wait_windows(1)[0]
    # The run goes on; the window shows what the address gives: nothing.
    window.close()
    assert shell.wait_exit() == 0
    said = [line for line in shell.output[1].splitlines()
            if "a:b.html" in line]
    assert said == ["ravelune: not opened: a:b.html; the shell opens no a: "
                    "addresses, and a file of that name is --url=./a:b.html"]
    # And that name opens the file.
    shell = launch("--url=./a:b.html", cwd=folder)
    shell.wait_caption(shell.wait_windows(1)[0], "Colon")


def test_a_missing_path_gets_the_error_page_of_that_file(launch, folder):
    # "example.com" would be a web address to an address bar; here it is a
    # file in the working directory.
    shell = launch("--url=example.com", cwd=folder)
    window = shell.wait_windows(1)[0]
    url = file_url(os.path.join(folder, "example.com"))
    shell.wait_text(file_not_found(url))
    assert shell.evaluate("location.href") == url
    window.close()
    assert shell.wait_exit() == 0


def test_a_url_is_loaded_as_it_is(launch, folder):
    shell = launch("--url=data:text/html,<title>Data page</title>", cwd=folder)
    window = shell.wait_windows(1)[0]
    shell.wait_caption(window, "Data page")
    assert shell.evaluate("location.protocol") == "data:"
    window.close()
    assert shell.wait_exit() == 0


def test_about_blank_is_not_a_file_of_that_name(launch, folder):
    write_page(os.path.join(folder, "about:blank"), "Wrong file")
    shell = launch("--url=about:blank", cwd=folder)
    window = shell.wait_windows(1)[0]
    wait_for(lambda: shell.evaluate("location.href") == "about:blank",
             what="about:blank")
    assert shell.evaluate("document.title") == ""
    window.close()
    assert shell.wait_exit() == 0


def test_the_class_switch_names_every_windows_class(launch, xvfb):
    shell = launch("--class=HelloApp", "--url=popup.html",
                   "--disable-popup-blocking", cwd=SAMPLE)
    windows = wait_for(lambda: mapped_windows(xvfb, of_class(b"HelloApp")),
                       what="a window of class HelloApp")
    window = windows[0]
    assert window.wm_class == [b"ravelune", b"HelloApp"]
    assert shell.windows() == []
    # Pop-ups carry it too.
    shell.evaluate("window.open('popup.html'); 0")
    wait_for(lambda: len(mapped_windows(xvfb, of_class(b"HelloApp"))) == 2,
             what="the pop-up's window")
    for each in mapped_windows(xvfb, of_class(b"HelloApp")):
        each.close()
    assert shell.wait_exit() == 0
