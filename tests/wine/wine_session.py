"""Running Windows programs under wine64 for the Wine tests.

The prefix comes from WINEPREFIX (set by ctest, under the build tree). Each
test runs inside its own Xvfb (tests/tools/with-xvfb), so it starts with no
Wine server left from another test and stops its own at the end.
"""
import contextlib
import os
import re
import signal
import subprocess
import sys

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
SETTINGS_KEY = r"HKCU\Software\VB and VBA Program Settings\Quenvar\Tindrel"
APPLICATION_KEY = r"HKCU\Software\VB and VBA Program Settings\Quenvar"


def stop_wineserver():
    subprocess.run([WINESERVER, "-k"], stderr=subprocess.DEVNULL, check=False)
    subprocess.run([WINESERVER, "-w"], check=False)
    kill_stranded_processes()


def kill_stranded_processes():
    """Kills the Wine processes of this prefix that outlived its server.

    A process that Wine was starting (services.exe starts drivers and
    services at any time) when the server was killed waits forever for the
    server's first answer. It keeps the test's output open, and ctest waits
    for that until the test's timeout."""
    for pid, command in prefix_processes():
        print(f"wine_session: killing {command} (pid {pid}), left waiting for the stopped Wine server",
              file=sys.stderr, flush=True)
        with contextlib.suppress(ProcessLookupError):
            os.kill(pid, signal.SIGKILL)


def prefix_processes():
    """(pid, command line) of each Wine program running with this WINEPREFIX."""
    wine_dir = os.path.dirname(WINE)
    prefix = b"WINEPREFIX=" + os.fsencode(os.environ["WINEPREFIX"])
    found = []
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            if os.path.dirname(os.readlink(f"{entry.path}/exe")) != wine_dir:
                continue
            with open(f"{entry.path}/environ", "rb") as environ:
                if prefix not in environ.read().split(b"\0"):
                    continue
            with open(f"{entry.path}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:  # ended meanwhile
            continue
        found.append((int(entry.name), command))
    return found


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
