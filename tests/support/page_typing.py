"""Typing into a page's text field as a user does, once the page takes
keys."""

from waiting import wait_for


def type_into_field(value, type_text, clear, text):
    """Types |text| into a field that has the focus: |value| reads the
    field, |type_text| types into it, |clear| empties it. Keys sent just
    after the focus moved can be lost before the page's view takes them;
    a key that shows up tells it is ready."""
    def ready():
        if not value():
            type_text("x")
        return value()
    wait_for(ready, interval=1.0, what="the page to take keys")
    clear()
    wait_for(lambda: value() == "", what="the field to be empty")

    type_text(text)
    wait_for(lambda: value() == text, what="the typed text %r" % text)
