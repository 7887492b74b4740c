"""Running Windows programs under wine64 for the Wine tests.

The prefix comes from WINEPREFIX (set by ctest, under the build tree). Each
test runs inside its own Xvfb (tests/tools/with-xvfb), so it starts with no
Wine server left from another test and stops its own at the end.
"""
import contextlib
import re
import subprocess

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
SETTINGS_KEY = r"HKCU\Software\VB and VBA Program Settings\Quenvar\Tindrel"
APPLICATION_KEY = r"HKCU\Software\VB and VBA Program Settings\Quenvar"


def stop_wineserver():
    subprocess.run([WINESERVER, "-k"], stderr=subprocess.DEVNULL, check=False)
    subprocess.run([WINESERVER, "-w"], check=False)


@contextlib.contextmanager
def session():
    """A Wine server of this test's own, bound to this test's display."""
    stop_wineserver()
    try:
        yield
    finally:
        stop_wineserver()


def run(program, *args, timeout=120):
    """Runs a Windows program; returns its exit code and standard output."""
    result = subprocess.run([WINE, program, *args], stdout=subprocess.PIPE, timeout=timeout, check=False)
    return result.returncode, result.stdout


def reg(*args):
    return run("reg", *args)


def stored_settings():
    """The program's settings as reg.exe lists them: {name: text}.

    reg.exe writes in the console's OEM code page (437 here)."""
    code, output = reg("query", SETTINGS_KEY)
    if code != 0:
        return {}
    values = {}
    for line in output.decode("cp437").splitlines():
        match = re.fullmatch(r" {4}(\S+) {4}REG_SZ {4}(.*)", line)
        if match:
            values[match.group(1)] = match.group(2)
    return values


def as_reg_shows(text):
    """The text as reg.exe prints it: characters outside code page 437 become '?'."""
    return text.encode("cp437", errors="replace").decode("cp437")


class Results:
    """Counts checks and prints the failed ones."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, passed, what):
        if passed:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAILED: {what}", flush=True)

    def exit_code(self):
        print(f"{self.passed} passed, {self.failed} failed")
        return 0 if self.failed == 0 and self.passed > 0 else 1
