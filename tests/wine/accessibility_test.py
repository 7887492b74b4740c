#!/usr/bin/env python3
"""tindrel.exe as a screen reader and a keyboard user meet it.

Usage: accessibility_test.py TINDREL_EXE WINE_PROBE_EXE
From another process, as screen readers do, the probe reads every control's
accessible name and description and the window's role; then it tabs
through the fields below the client area and looks at the hint that names
each and shows its text.
"""
import subprocess
import sys

import wine_session

tindrel, probe = sys.argv[1:3]
results = wine_session.Results()
with wine_session.session():
    wine_session.reg("delete", wine_session.APPLICATION_KEY, "/f")  # the defaults in the fields
    program = subprocess.Popen([wine_session.WINE, tindrel])
    try:
        for mode in ("accessibility", "unseen-field-hint"):
            code, output = wine_session.run(probe, mode)
            print(output.decode("utf-8"), end="")
            results.check(code == 0, f"the probe's {mode} checks pass")
    finally:
        program.kill()
        program.wait()
sys.exit(results.exit_code())
