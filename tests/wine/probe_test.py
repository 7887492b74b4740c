#!/usr/bin/env python3
"""Runs one set of the probe's checks under Wine.

Usage: probe_test.py WINE_PROBE_EXE CHECKS
"""
import sys

import wine_session

probe, checks = sys.argv[1:3]
with wine_session.session():
    code, output = wine_session.run(probe, checks)
print(output.decode("utf-8"), end="")
sys.exit(code)
