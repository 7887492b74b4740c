#!/usr/bin/env python3
"""tindrel.exe under a high-contrast scheme (white text on black, as
Windows' "High Contrast Black" sets the system colours): every checkbox and
frame caption still reads, as the screen shows it, on the designed white and
on the scheme's black button face that a skin beside the program asks for.

Usage: contrast_test.py TINDREL_EXE WINE_PROBE_EXE
"""
import os
import re
import shutil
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


def skinned_copy(tindrel):
    """A copy of tindrel.exe with a skin file beside it, which recolours the
    window to the button face."""
    folder = os.path.abspath("skinned")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "x"))
    shutil.copy(tindrel, folder)
    example_skin = os.path.join(os.path.dirname(__file__), "..", "..", "skins", "example", "x", "o.cjs")
    shutil.copy(example_skin, os.path.join(folder, "x"))
    return os.path.join(folder, os.path.basename(tindrel))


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
        for case, program_file in (("as designed", tindrel), ("skinned", skinned_copy(tindrel))):
            program = subprocess.Popen([wine_session.WINE, program_file])
            try:
                code, output = wine_session.run(probe, "contrast")
                print(output.decode("utf-8"), end="")
                results.check(code == 0, f"the probe finds every caption readable ({case})")
            finally:
                program.kill()
                program.wait()
    finally:
        set_colours(earlier)
sys.exit(results.exit_code())
