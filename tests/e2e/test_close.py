"""Closing never loses a page's data: the leave-page prompt is final, a hung
page still goes, and a page's dialogs block only its own window.

Run under a window manager, with keys and clicks sent as a user would."""

import time

import pytest

from harness import wait_for
from page_typing import type_into_field

# Several times the longest time the runtime waits for an unanswering page.
WELL_PAST_ANY_TIMER = 10.0
# Generous bound for things that must happen "promptly" on a loaded machine.
PROMPTLY = 20.0

LEAVE_PAGE = "Leave site?"

# A text field under where type_draft clicks.
DRAFT = ("<textarea id=draft autofocus style='width:90%;height:200px'>"
         "</textarea>")
# A page keeping unsaved text, guarded by a leave-page handler.
UNSAVED = ("<title>Unsaved</title>" + DRAFT +
           "<script>onbeforeunload = event => {"
           " event.preventDefault(); event.returnValue = ''; };</script>")


def only_window(shell, screen, caption):
    window = wait_for(lambda: next(iter(screen.browser_windows()), None),
                      what="the shell's window")
    shell.wait_caption(window, caption)
    return window


def draft(shell):
    return shell.evaluate("document.getElementById('draft').value")


def type_draft(shell, screen, window, text, target=None):
    """Types |text| into the page's text field as a user would."""
    def value():
        return shell.evaluate("document.getElementById('draft').value",
                              target)

    # The click is the user's gesture that lets the page ask at all.
    screen.click_until(window, 100, 60, lambda: shell.evaluate(
        "navigator.userActivation.hasBeenActive && document.hasFocus()"
        " && document.activeElement.id == 'draft'", target),
        what="the click to reach the text field")

    type_into_field(value, lambda keys: screen.type(window, keys),
                    lambda: screen.key(window, "ctrl+a", "BackSpace"), text)


def test_stay_is_final_and_a_later_close_asks_again(launch, pages, screen):
    server = pages({"/": UNSAVED})
    shell = launch("--url=" + server.url("/"))
    window = only_window(shell, screen, "Unsaved")
    type_draft(shell, screen, window, "words not saved yet")

    screen.close(window)
    prompt = screen.wait_dialog(LEAVE_PAGE)
    screen.key(prompt, "Escape")
    screen.wait_no_dialog()

    time.sleep(WELL_PAST_ANY_TIMER)
    assert shell.is_running(), "the run ended after the user chose to stay"
    assert screen.browser_windows() == [window]
    assert draft(shell) == "words not saved yet"

    # Asked again; Return takes the default button, which leaves.
    screen.close(window)
    prompt = screen.wait_dialog(LEAVE_PAGE)
    screen.key(prompt, "Return")
    assert shell.wait_exit() == 0


def test_cancel_button_of_the_prompt_stays_too(launch, pages, screen):
    server = pages({"/": UNSAVED})
    shell = launch("--url=" + server.url("/"))
    window = only_window(shell, screen, "Unsaved")
    type_draft(shell, screen, window, "more words")

    window.close()
    prompt = screen.wait_dialog(LEAVE_PAGE)
    # Tab moves from the default Leave button to Cancel.
    screen.key(prompt, "Tab", "space")
    screen.wait_no_dialog()
    time.sleep(WELL_PAST_ANY_TIMER)
    assert shell.is_running()
    assert draft(shell) == "more words"

    window.close()
    screen.key(screen.wait_dialog(LEAVE_PAGE), "Return")
    assert shell.wait_exit() == 0


def test_page_without_a_handler_closes_without_asking(launch, pages, screen):
    server = pages({"/": "<title>Plain</title>" + DRAFT})
    shell = launch("--url=" + server.url("/"))
    window = only_window(shell, screen, "Plain")
    type_draft(shell, screen, window, "nothing to guard")

    screen.close(window)
    assert shell.wait_exit() == 0
    assert screen.dialogs() == []


@pytest.mark.parametrize("guarded", [False, True],
                         ids=["plain", "with-leave-handler"])
def test_hung_page_still_closes(launch, pages, screen, guarded):
    # The click both hangs the page and gives it the user's gesture.
    server = pages({"/": "<title>Hangs</title><script>"
                         "onclick = () => { for (;;) {} };%s</script>"
                         % ("onbeforeunload = e => { e.preventDefault();"
                            " e.returnValue = ''; };" if guarded else "")})
    shell = launch("--url=" + server.url("/"))
    window = only_window(shell, screen, "Hangs")
    screen.click(window, 100, 100)
    time.sleep(1.0)  # the loop has begun
    window.close()
    assert shell.wait_exit(timeout=PROMPTLY) == 0


def popup_pair(launch, pages, screen, popup_script, opener_body=""):
    server = pages({
        "/opener": "<title>Opener</title>%s<script>var popup = window.open("
                   "'/popup', '_blank', 'width=400,height=300');</script>"
                   % opener_body,
        "/popup": "<title>Popup</title><script>%s</script>" % popup_script,
    })
    # The opener opens its pop-up as it loads.
    shell = launch("--url=" + server.url("/opener"),
                   "--disable-popup-blocking")
    windows = wait_for(lambda: (lambda w: w if len(w) == 2 else None)(
        screen.browser_windows()), what="opener and pop-up")
    wait_for(lambda: sorted(w.caption for w in windows) ==
             ["Opener", "Popup"], what="both captions")
    by_caption = {w.caption: w for w in windows}
    return server, shell, by_caption["Opener"], by_caption["Popup"]


def says(server):
    """The caption of a page's dialog: who is asking."""
    return "127.0.0.1:%d says" % server.port


DIALOGS = {
    "alert": "alert('Hello from the pop-up')",
    "confirm": "confirm('Sure?')",
    "prompt": "prompt('Name?', 'default')",
}


def test_opener_closes_while_its_popup_shows_an_alert(launch, pages, screen):
    server, shell, opener, popup = popup_pair(
        launch, pages, screen, "setTimeout(() => %s, 300);" % DIALOGS["alert"])
    alert = screen.wait_dialog(says(server))

    # The opener's close button is not blocked by the pop-up's dialog. The
    # engine answers no page while a dialog is up, so the opener goes once
    # the alert is answered.
    screen.close(opener)
    screen.key(alert, "Return")
    wait_for(lambda: screen.client_windows() == [popup],
             what="the opener to go")
    time.sleep(1.0)
    assert shell.is_running(), "the run ended with the pop-up still open"

    screen.close(popup)
    assert shell.wait_exit() == 0


def test_another_pages_dialog_is_no_hang(launch, pages, screen):
    # The opener keeps unsaved text; while the pop-up's dialog holds the
    # engine, the opener cannot answer its close, which must not count as a
    # hung page.
    server, shell, opener, popup = popup_pair(
        launch, pages, screen, "onmessage = () => %s;" % DIALOGS["alert"],
        UNSAVED.replace("<title>Unsaved</title>", ""))
    target = wait_for(lambda: next((t for t in shell.targets()
                                    if t["title"] == "Opener"), None),
                      what="the opener's page")
    type_draft(shell, screen, opener, "kept through a dialog", target)
    shell.evaluate("popup.postMessage('', '*')", target)
    alert = screen.wait_dialog(says(server))

    screen.close(opener)
    time.sleep(WELL_PAST_ANY_TIMER)
    assert opener in screen.client_windows(), "closed without asking"

    screen.key(alert, "Return")
    prompt = screen.wait_dialog(LEAVE_PAGE)
    screen.key(prompt, "Escape")
    screen.wait_no_dialog()
    # The engine may still act on the refused close a moment later.
    time.sleep(WELL_PAST_ANY_TIMER)
    assert shell.evaluate("document.getElementById('draft').value",
                          target) == "kept through a dialog"
    assert sorted(w.caption for w in screen.browser_windows()) == [
        "Opener", "Popup"]


def test_a_page_may_close_itself_after_the_user_chose_to_stay(
        launch, pages, screen):
    server, shell, opener, popup = popup_pair(
        launch, pages, screen,
        "onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; };")
    target = wait_for(lambda: next((t for t in shell.targets()
                                    if t["title"] == "Popup"), None),
                      what="the pop-up's page")
    # The click is the user's gesture that lets the page ask at all.
    screen.click_until(popup, 100, 100, lambda: shell.evaluate(
        "navigator.userActivation.hasBeenActive", target),
        what="the click to reach the page")
    screen.close(popup)
    screen.key(screen.wait_dialog(LEAVE_PAGE), "Escape")
    screen.wait_no_dialog()
    assert popup in screen.client_windows()

    shell.evaluate("onbeforeunload = null; close()", target)
    wait_for(lambda: screen.client_windows() == [opener],
             timeout=PROMPTLY, what="the pop-up to close itself")
    screen.close(opener)
    assert shell.wait_exit() == 0


@pytest.mark.parametrize("dialog", sorted(DIALOGS))
def test_window_closed_with_its_own_dialog_up(launch, pages, screen, dialog):
    # The close button of the window behind the dialog, as a user clicks it.
    server, shell, opener, popup = popup_pair(
        launch, pages, screen, "setTimeout(() => %s, 300);" % DIALOGS[dialog])
    screen.wait_dialog(says(server))
    popup.close()
    wait_for(lambda: screen.client_windows() == [opener],
             what="the pop-up and its dialog to go")
    time.sleep(1.0)
    assert shell.is_running()
    screen.close(opener)
    assert shell.wait_exit() == 0


# Shows alert after alert from the moment the page has its title.
ALERT_LOOP = "setTimeout(() => { for (;;) alert('again'); }, 300);"
LEAVE_HANDLER = ("onbeforeunload = e => { e.preventDefault();"
                 " e.returnValue = ''; };")


@pytest.mark.parametrize("guarded", [False, True],
                         ids=["plain", "with-leave-handler"])
def test_a_page_looping_alerts_still_closes(launch, pages, screen, guarded):
    server = pages({"/": "<title>Loops</title><script>%s%s</script>"
                         % (LEAVE_HANDLER if guarded else "", ALERT_LOOP)})
    shell = launch("--url=" + server.url("/"))
    window = only_window(shell, screen, "Loops")
    alert = screen.wait_dialog(says(server))
    # Answered a few times, as a user tries to get out.
    for _ in range(3):
        screen.key(alert, "Return")
        alert = screen.wait_dialog(says(server))
    # The close button of the window behind the dialog.
    window.close()
    assert shell.wait_exit(timeout=PROMPTLY) == 0


def looping_popup(launch, pages, screen, opener_body="",
                  popup_script=ALERT_LOOP):
    """An opener and its pop-up, which shows alert after alert."""
    return popup_pair(launch, pages, screen, popup_script, opener_body)


def test_a_popup_looping_alerts_closes_alone(launch, pages, screen):
    server, shell, opener, popup = looping_popup(launch, pages, screen)
    screen.wait_dialog(says(server))
    popup.close()
    wait_for(lambda: screen.client_windows() == [opener], timeout=PROMPTLY,
             what="the pop-up and its alerts to go")
    time.sleep(1.0)
    assert shell.is_running(), "the run ended with the opener still open"
    screen.close(opener)
    assert shell.wait_exit(timeout=PROMPTLY) == 0


def test_the_opener_of_a_popup_looping_alerts_closes(launch, pages, screen):
    server, shell, opener, popup = looping_popup(launch, pages, screen)
    alert = screen.wait_dialog(says(server))
    # The engine answers no page while the alert up is; once it is
    # answered, the pop-up's next ones wait for the opener's close.
    screen.close(opener)
    screen.key(alert, "Return")
    wait_for(lambda: opener not in screen.client_windows(), timeout=PROMPTLY,
             what="the opener to go")
    assert shell.is_running()
    popup.close()
    assert shell.wait_exit(timeout=PROMPTLY) == 0


def test_an_opener_whose_alert_came_first_closes(launch, pages, screen):
    # The opener's alert goes up before the pop-up's loop begins: where the
    # engine serves pages meanwhile, the pop-up's dialogs run inside the
    # opener's, which cannot return before them.
    server, shell, opener, popup = looping_popup(
        launch, pages, screen,
        "<script>onmessage = () => alert('first');</script>",
        "opener.postMessage('', '*');"
        "setTimeout(() => { for (;;) alert('again'); }, 1500);")
    wait_for(lambda: len(screen.dialogs()) >= 1, what="the first alert")
    time.sleep(2.0)
    opener.close()
    wait_for(lambda: opener not in screen.client_windows(), timeout=PROMPTLY,
             what="the opener to go")
    popup.close()
    assert shell.wait_exit(timeout=PROMPTLY) == 0
