#!/usr/bin/env python3
"""First start of the Wine prefix of the tests (once: it takes 10-30 s).

The first Wine program of a session makes Wine run `wineboot --init` and
wait for it; on a new prefix that builds the prefix. The program run here
then only checks that wine.inf's settings are in. (A `wineboot -i` of its own
would start a second services.exe, still starting drivers when the session
is stopped.)
"""
import os
import shutil
import subprocess
import sys

import wine_session

PREFIX = os.environ["WINEPREFIX"]
START_TIMEOUT = 150  # seconds; it takes 10-30 s, twice that on a busy machine

if os.path.exists(os.path.join(PREFIX, "system.reg")):
    sys.exit(0)
with wine_session.session():
    try:
        code, _ = wine_session.run("reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion",
                                   "/v", "ProgramFilesDir", timeout=START_TIMEOUT)
    except subprocess.TimeoutExpired:
        print(f"wine_prefix: Wine's first start in {PREFIX} did not end within {START_TIMEOUT} s", flush=True)
        code = 1
if code != 0:
    print(f"wine_prefix: the prefix was not made (exit code {code}); removing it", flush=True)
    # Else the next run would take the half-made prefix for a finished one.
    shutil.rmtree(PREFIX, ignore_errors=True)
sys.exit(code)
