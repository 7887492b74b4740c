"""Waiting on what a test can observe, instead of sleeping a guessed time."""

import time

POLL_SECONDS = 0.02


def wait_for(condition, timeout=10, what=None, poll=POLL_SECONDS):
    """Calls condition until it returns something true and returns that.
    When nothing true comes within the timeout: with what (the thing that
    should have happened), TimeoutError saying it did not; without, the
    last false result, for the caller's own assertion."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            break
        time.sleep(poll)
    if not result and what is not None:
        raise TimeoutError(f"not within {timeout} s: {what}")
    return result
