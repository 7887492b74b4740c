#!/usr/bin/env python3
"""tindrel-blink.exe under Wine: its status, its toggles of Caps Lock, and
Ctrl+C on its console, as a focused window of the probe sees
the lock.

Usage: blink_cli_test.py TINDREL_BLINK_EXE WINE_PROBE_EXE
"""
import os
import subprocess
import sys

import wine_session

blink, probe = sys.argv[1:3]
results = wine_session.Results()
if not os.path.exists(blink):
    print(f"{blink} is missing: run scripts/build-windows first")
    sys.exit(1)


class CapsWatch:
    """The probe's focused window, reporting each change of Caps Lock it sees."""

    def __init__(self, seconds):
        self.process = subprocess.Popen([wine_session.WINE, probe, "watch-caps", str(seconds)],
                                        stdout=subprocess.PIPE, text=True)
        ready, state = self.process.stdout.readline().split()
        assert ready == "ready", ready
        self.state = int(state)

    def take_change(self):
        """The state after the next change; None once the watch has ended."""
        line = self.process.stdout.readline()
        if not line:
            return None
        self.state = int(line.split()[-1])
        return self.state


def status_lines():
    code, output = wine_session.run(blink, "--status")
    return code, output.decode().replace("\r\n", "\n")


with wine_session.session():
    watch = CapsWatch(60)
    start = watch.state

    # Wine gives a console program the lock states of the moment its input
    # state was made, not the ones its own key events leave: --status is
    # read before anything is toggled.
    code, output = status_lines()
    expected = [f"Caps Lock: {'on' if start else 'off'}"]
    lines = output.splitlines()
    results.check(code == 0 and lines[:1] == expected and len(lines) == 3
                  and lines[1] in ("Num Lock: on", "Num Lock: off")
                  and lines[2] in ("Scroll Lock: on", "Scroll Lock: off"),
                  f"--status prints the three states, Caps Lock as the window sees it "
                  f"({expected[0]}; got {code}, {output!r})")

    # Windows changes the lights only with their locks: one line, status 1,
    # and nothing changed (the run below sees its own four changes only).
    refused = subprocess.run([wine_session.WINE, blink, "--lights-only", "--times", "1"],
                             capture_output=True, timeout=120, check=False)
    said = refused.stderr.decode().replace("\r\n", "\n")
    results.check(refused.returncode == 1 and refused.stdout == b"" and said.count("\n") == 1
                  and "cannot blink alone" in said,
                  f"--lights-only is refused in one line with status 1 (got {refused.returncode}, {said!r})")

    code, _ = wine_session.run(blink, "--times", "2", "--caps", "--pause", "0.3")
    results.check(code == 0, f"--times 2 --caps ends with 0 (got {code})")
    seen = [watch.take_change() for _ in range(4)]
    expected = [1 - start, start, 1 - start, start]
    results.check(seen == expected, f"--times 2 --caps makes four changes and puts Caps Lock back "
                                    f"(saw {seen}, expected {expected})")

    # Ctrl+C on its console inside a pause: Caps Lock goes back before the
    # end. (Wine's GenerateConsoleCtrlEvent refuses Ctrl+Break.)
    windows_blink = "Z:" + os.path.abspath(blink).replace("/", "\\")
    pressing = subprocess.Popen([wine_session.WINE, probe, "ctrl-c", f'"{windows_blink}" --caps --pause 5'],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    seen = [watch.take_change()]
    said, _ = pressing.communicate("\n", timeout=60)  # Ctrl+C once Caps Lock has changed
    seen.append(watch.take_change())
    results.check(pressing.returncode == 0 and said.strip() == "ended 0xC000013A",
                  f"Ctrl+C ends the run as it ends a console program (got {pressing.returncode}, {said!r})")
    results.check(seen == [1 - start, start], f"Ctrl+C in a pause puts Caps Lock back (saw {seen})")
    watch.process.kill()
    watch.process.wait()

sys.exit(results.exit_code())
