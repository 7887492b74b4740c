#!/usr/bin/env python3
"""The registry store round-trips every settings key, seen from outside too.

Usage: settings_test.py WINE_PROBE_EXE
The probe writes every key through the store and checks them in-process;
reg.exe must then show the same values, and a value that reg.exe writes
must reach the store unchanged.
"""
import sys

import wine_session

probe = sys.argv[1]
results = wine_session.Results()
with wine_session.session():
    wine_session.reg("delete", wine_session.APPLICATION_KEY, "/f")
    code, output = wine_session.run(probe, "settings")
    lines = output.decode("utf-8").splitlines()
    print("\n".join(line for line in lines if "=" not in line))
    results.check(code == 0, "the probe's own checks of the store pass")
    written = dict(line.split("=", 1) for line in lines if "=" in line)
    results.check(len(written) == 14, f"the probe wrote the 14 keys (got {sorted(written)})")

    stored = wine_session.stored_settings()
    for key, text in written.items():
        results.check(stored.get(key) == wine_session.as_reg_shows(text),
                      f"reg.exe shows {key} as {text!r} (got {stored.get(key)!r})")
    results.check(stored.keys() == written.keys(), f"no other value is stored (got {sorted(stored)})")

    for key, text in [("Text21", "0,75 s\u00e9c \u20ac"), ("Snapshot", "")]:
        wine_session.reg("add", wine_session.SETTINGS_KEY, "/v", key, "/t", "REG_SZ", "/d", text, "/f")
        _, output = wine_session.run(probe, "setting", key)
        read = output.decode("utf-8").rstrip("\r\n")
        results.check(read == text, f"the store reads {key} as reg.exe wrote it: {text!r} (got {read!r})")
sys.exit(results.exit_code())
