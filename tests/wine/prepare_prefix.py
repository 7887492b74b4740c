#!/usr/bin/env python3
"""First start of the Wine prefix of the tests (once: it takes 10-30 s)."""
import os
import subprocess
import sys

import wine_session

if os.path.exists(os.path.join(os.environ["WINEPREFIX"], "system.reg")):
    sys.exit(0)
with wine_session.session():
    code = subprocess.run([wine_session.WINE, "wineboot", "-i"], timeout=300, check=False).returncode
sys.exit(code)
