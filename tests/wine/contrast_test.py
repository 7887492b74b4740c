#!/usr/bin/env python3
"""tindrel.exe under a high-contrast scheme (white text on black, as
Windows' "High Contrast Black" sets the system colours): every checkbox and
frame caption still reads on the designed white, as the screen shows it.

Usage: contrast_test.py TINDREL_EXE WINE_PROBE_EXE
"""
import re
import subprocess
import sys

import wine_session

COLOURS_KEY = r"HKCU\Control Panel\Colors"
HIGH_CONTRAST = {"WindowText": "255 255 255", "ButtonText": "255 255 255",
                 "Window": "0 0 0", "ButtonFace": "0 0 0"}


def colours():
    """The scheme's values of the colours above; None for one not set."""
    _, output = wine_session.reg("query", COLOURS_KEY)
    found = dict(re.findall(r"^ {4}(\w+) {4}REG_SZ {4}(.*?)\r?$", output.decode("cp437"), re.M))
    return {name: found.get(name) for name in HIGH_CONTRAST}


def set_colours(values):
    for name, value in values.items():
        if value is None:
            wine_session.reg("delete", COLOURS_KEY, "/v", name, "/f")
        else:
            wine_session.reg("add", COLOURS_KEY, "/v", name, "/d", value, "/f")


tindrel, probe = sys.argv[1:3]
results = wine_session.Results()
with wine_session.session():
    earlier = colours()
    set_colours(HIGH_CONTRAST)
    try:
        # The scheme is read when a program starts.
        wine_session.stop_wineserver()
        results.check(colours() == HIGH_CONTRAST, "the high-contrast colours are set")
        program = subprocess.Popen([wine_session.WINE, tindrel])
        try:
            code, output = wine_session.run(probe, "contrast")
            print(output.decode("utf-8"), end="")
            results.check(code == 0, "the probe finds every caption readable")
        finally:
            program.kill()
            program.wait()
    finally:
        set_colours(earlier)
sys.exit(results.exit_code())
