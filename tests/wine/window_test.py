#!/usr/bin/env python3
"""tindrel.exe from its first start to a real Start and Stop click.

Usage: window_test.py TINDREL_EXE WINE_PROBE_EXE
With no settings stored, the program starts, writes the defaults to the
registry, and the probe clicks Start and Stop and watches Caps Lock, then
double-clicks Stop Blinking (which stops once).
Closing the window while it blinks, or logging off, must put Caps Lock
back and end the process.
"""
import os
import subprocess
import sys

import wine_session

FIRST_START_SETTINGS = {
    "Check1": "1", "Check4": "1",  # Check2 and Check3 stay clear as designed: no write
    "Text1": ".001", "Text2": ".001", "Text3": ".001",
    "Text11": "1000", "Text12": "1000", "Text13": "1000",
    "Text21": "0.3", "Text22": "0.3", "Text23": "0.3",
    "Snapshot": "",  # no Samples folder beside the program
}

tindrel, probe = sys.argv[1:3]
results = wine_session.Results()
if not os.path.exists(tindrel):
    print(f"{tindrel} is missing: run scripts/build-windows first")
    sys.exit(1)
with wine_session.session():
    wine_session.reg("delete", wine_session.APPLICATION_KEY, "/f")
    program = subprocess.Popen([wine_session.WINE, tindrel])
    try:
        code, output = wine_session.run(probe, "window")
        print(output.decode("utf-8"), end="")
        results.check(code == 0, "the probe's checks of the window pass")
        stored = wine_session.stored_settings()
        results.check(stored == FIRST_START_SETTINGS,
                      f"the first start stored the defaults (got {stored})")

        code, output = wine_session.run(probe, "stop-and-close")
        print(output.decode("utf-8"), end="")
        results.check(code == 0, "the probe's checks of Stop and the close pass")
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        results.check(program.poll() is not None, "closing the window ends the program")
    finally:
        program.kill()
        program.wait()

    program = subprocess.Popen([wine_session.WINE, tindrel])
    try:
        code, output = wine_session.run(probe, "end-session")
        print(output.decode("utf-8"), end="")
        results.check(code == 0, "the probe's checks of a log-off pass")
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        results.check(program.poll() is not None, "a log-off ends the program")
    finally:
        program.kill()
        program.wait()
sys.exit(results.exit_code())
