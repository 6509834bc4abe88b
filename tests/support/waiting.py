"""Waiting for something a test or the bench looks at from outside."""

import time


def wait_for(predicate, timeout=30.0, interval=0.05, what="condition",
             failure=AssertionError):
    """Polls |predicate| until it answers something truthy and answers that;
    raises |failure| once |timeout| seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise failure("timed out after %.0f s waiting for %s"
                          % (timeout, what))
        time.sleep(interval)


def wait_count(items, count, timeout=30.0, what="items"):
    """Polls |items| until it answers exactly |count| (at least one) of
    them, and answers those."""
    return wait_for(lambda: (lambda found: found if len(found) == count
                             else None)(items()),
                    timeout, what="%d %s" % (count, what))
