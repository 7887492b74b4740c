#!/usr/bin/env python3
"""The rhythm of tindrel's blinking on a Wayland desktop, as the session
sees it: the real program on a private headless mutter, its keys going
through the real xdg-desktop-portal and the test portal backend to the
compositor, the Caps Lock changes timed by wev (the Wayland client holding
the keyboard focus). Prints |period - (pause + one tick)| of the periods
between the changes: count, median and 99th percentile. Figures, not
pass/fail.

usage: wayland_rhythm.py BUILD_DIR [SECONDS [PAUSE]]   (defaults: 60, 0.3)
"""

import math
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "tests", "tools"), os.path.join(HERE, "..", "tests", "portal")]
import headless_desktop  # noqa: E402
# Where to click: the design table the build printed.
os.environ.setdefault("TINDREL_FORM_DESIGN", os.path.join(sys.argv[1], "form_design.json"))
import tindrel_session as session  # noqa: E402

TICK_SECONDS = 0.01  # Timer1's interval: one tick ends each period


def percentile(values, fraction):
    """Nearest-rank percentile."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def main():
    build = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    pause = float(sys.argv[3]) if len(sys.argv) > 3 else 0.3
    desktop = headless_desktop.HeadlessDesktop()
    home = tempfile.TemporaryDirectory(prefix="tindrel-wayland-bench-")
    program = None
    try:
        os.environ.update(desktop.x_env())
        session.write_settings(home.name, {"Check1": "1", "Check2": "0", "Check3": "0", "Check4": "1",
                                           "Text1": ".001", "Text21": str(pause)})
        program = session.Tindrel(os.path.join(build, "tindrel"), home.name,
                                  {"QT_QPA_PLATFORM": "xcb", "XDG_STATE_HOME": home.name})
        program.open_window()
        program.click(session.PUSH_BUTTON2)
        watch = desktop.start_observer()
        time.sleep(seconds)
        changes = watch.changes_of(headless_desktop.CAPS_LOCK)
    finally:
        if program is not None:
            program.stop()
        desktop.close()
        home.cleanup()
    periods = [(later - earlier) * 1000 for earlier, later in zip(changes, changes[1:])]
    if not periods:
        sys.exit("no Caps Lock changes were seen")
    expected = (pause + TICK_SECONDS) * 1000
    deviations = [abs(period - expected) for period in periods]
    print(f"Wayland rhythm, pause {pause * 1000:.0f} ms: {len(periods)} periods, "
          f"median {statistics.median(periods):.1f} ms; |period - (pause + 10 ms)| "
          f"median {statistics.median(deviations):.1f} ms, p99 {percentile(deviations, 0.99):.1f} ms")


if __name__ == "__main__":
    main()
