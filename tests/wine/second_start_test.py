#!/usr/bin/env python3
"""tindrel.exe started while it runs: the second start ends at once, the
first keeps running with the only window, and that window is in front of
one that covered it (the stacking order read from the X server, under
openbox).

Usage: second_start_test.py TINDREL_EXE
"""
import os
import re
import subprocess
import sys

import wine_session
from waiting import wait_for

TITLE = "^Tindrel$"


def visible_windows(*query):
    return subprocess.run(["xdotool", "search", "--onlyvisible", *query],
                          capture_output=True, text=True, timeout=30).stdout.split()


def stacking():
    """Managed windows, bottom first, as the window manager says."""
    value = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True,
                           text=True, timeout=30, check=True).stdout
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", value)]


def above(upper, lower):
    order = stacking()
    return order.index(upper) > order.index(lower)


tindrel = sys.argv[1]
results = wine_session.Results()
if not os.path.exists(tindrel):
    print(f"{tindrel} is missing: run scripts/build-windows first")
    sys.exit(1)
# Wine leaves the stacking of its windows to the window manager, as
# Windows' own desktop does.
window_manager = subprocess.Popen(["openbox", "--sm-disable"], stderr=subprocess.DEVNULL)
with wine_session.session():
    first = subprocess.Popen([wine_session.WINE, tindrel])
    cover = None
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE],
                               capture_output=True, text=True, timeout=120).stdout.split()
        window = int(found[0])
        # Another Windows program's window covers it.
        cover = subprocess.Popen([wine_session.WINE, "notepad"])
        results.check(wait_for(lambda: visible_windows("--name", "Notepad") and
                                 above(int(visible_windows("--name", "Notepad")[0]), window), timeout=30),
                      "the cover lies above the tindrel window")
        cover_window = int(visible_windows("--name", "Notepad")[0])

        code, _ = wine_session.run(tindrel, timeout=60)
        results.check(code == 0, f"the second start ends with status 0 (got {code})")
        results.check(wait_for(lambda: above(window, cover_window), timeout=10),
                      "the running window comes in front of the cover")
        windows = [int(w) for w in visible_windows("--name", TITLE)]
        results.check(windows == [window], f"one tindrel window is left (got {windows})")
        results.check(first.poll() is None, "the first tindrel keeps running")
    finally:
        for process in (first, cover, window_manager):
            if process:
                process.kill()
                process.wait()
sys.exit(results.exit_code())
