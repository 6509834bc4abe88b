"""Keys sent to a window as X KeyPress and KeyRelease events, with the key
codes and modifier state that the X server's own keymap gives each key.

For a session whose compositor has no keyboard: weston's headless back end
offers no seat, so it never activates a window, its X window manager takes
back any focus that a client sets, and keys from the X server's test device
go nowhere. The window is told that it has the focus, as it is told when a
desktop activates it, and the key events reach its own event handling, as
a focused keyboard's keys would."""

from Xlib import X, XK, protocol

MODIFIERS = {"ctrl": X.ControlMask, "shift": X.ShiftMask}


def _key_code(display, keysym):
    """The key code and the shift state that give |keysym|."""
    for code, index in display.keysym_to_keycodes(keysym):
        if index in (0, 1):
            return code, X.ShiftMask if index else 0
    raise AssertionError("no key gives keysym 0x%x" % keysym)


def _send(window, code, state):
    display = window.xvfb.display
    root = display.screen().root
    for kind in (protocol.event.KeyPress, protocol.event.KeyRelease):
        event = kind(time=X.CurrentTime, root=root, window=window._window,
                     same_screen=1, child=X.NONE, root_x=0, root_y=0,
                     event_x=0, event_y=0, state=state, detail=code)
        window._window.send_event(event, event_mask=0, propagate=False)
    display.flush()


def give_focus(window):
    """Tells |window| it has the input focus, as the X server tells it when
    a window manager gives it the focus."""
    event = protocol.event.FocusIn(window=window._window,
                                   detail=X.NotifyNonlinear,
                                   mode=X.NotifyNormal)
    window._window.send_event(event, event_mask=0, propagate=False)
    window.xvfb.display.flush()


def type_text(window, text):
    """Types |text| (characters the keymap has) into |window|."""
    for character in text:
        # Latin-1 characters are their own keysyms.
        keysym = XK.string_to_keysym(character) or ord(character)
        _send(window, *_key_code(window.xvfb.display, keysym))


def press(window, chord):
    """Presses one key with modifiers, written as "ctrl+a" or "Return"."""
    *modifiers, name = chord.split("+")
    code, state = _key_code(window.xvfb.display, XK.string_to_keysym(name))
    for modifier in modifiers:
        state |= MODIFIERS[modifier]
    _send(window, code, state)
