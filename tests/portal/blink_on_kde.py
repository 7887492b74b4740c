#!/usr/bin/python3
"""The real tindrel and tindrel-blink on KDE Plasma: a private headless KWin
with XWayland, the real xdg-desktop-portal and KDE's own portal backend,
which grants a program that is not sandboxed without a dialog. Neither
program is told which keyboard to use: the Wayland session makes it the
portal's. wev, holding the keyboard focus, reports the session's real
locked modifiers.

usage: blink_on_kde.py TINDREL TINDREL_BLINK
"""

import shutil
import signal
import subprocess
import sys
import os
import re
import tempfile
import time
import unittest

import headless_kde
import portal_input
import tindrel_session as session
import headless_desktop
from headless_desktop import CAPS_LOCK, NUM_LOCK
from waiting import wait_for

TINDREL, TINDREL_BLINK = sys.argv[1], sys.argv[2]
SANDBOXED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sandboxed")
PORTAL_MODULE = os.path.join(os.path.dirname(TINDREL_BLINK), "tindrel-portal.so")
PAUSE = 0.2
SETTINGS = {
    "Check1": "1", "Check2": "1", "Check3": "0", "Check4": "1",
    "Text21": str(PAUSE), "Text22": str(PAUSE), "Text23": str(PAUSE),
}
BOTH = CAPS_LOCK | NUM_LOCK


def x_pointer():
    """Where XWayland has its pointer: x, y and the window under it."""
    values = session.xdotool_values("getmouselocation")
    return int(values["X"]), int(values["Y"]), values["WINDOW"]


def wait_for_x_pointer(point, window, move, attempts):
    """Moves the pointer until XWayland has it at the point on the window:
    the compositor passes a window by that it does not show yet."""
    for _ in range(attempts):
        move()
        try:
            return wait_for(lambda: x_pointer() == (*point, window), 10 / attempts, "")
        except TimeoutError:
            pass
    raise TimeoutError(f"XWayland's pointer did not come to {point} on {window}: {x_pointer()}")


def without_repeats(states):
    return [state for i, state in enumerate(states) if i == 0 or state != states[i - 1]]


class OnKde(headless_desktop.OnDesktop):
    desktop_class = staticmethod(lambda: headless_kde.HeadlessKde(trusted_programs=[TINDREL_BLINK]))

    def test_tindrel_blink_blinks_caps_and_num_lock_and_leaves_them_as_they_were(self):
        watch = self.desktop.start_observer()
        run = subprocess.run([TINDREL_BLINK, "--caps", "--num", "--times", "2", "--pause", "0.1"],
                             env=self.desktop.env, capture_output=True, text=True, timeout=60)
        self.assertEqual((run.returncode, run.stdout, run.stderr), (0, "", ""))
        wait_for(lambda: watch.current() & BOTH == 0 and len(watch.changes_of(NUM_LOCK)) >= 4, 5,
                 f"the locks did not come back: {watch.snapshot()}")
        for bit in (CAPS_LOCK, NUM_LOCK):
            states = [bool(locked & bit) for _, locked in watch.snapshot()]
            self.assertEqual(without_repeats(states), [False, True, False, True, False], watch.snapshot())

    def test_stop_puts_back_a_lock_also_pressed_by_hand_where_kwin_tells_the_states(self):
        # A copy of tindrel-blink at another path has no desktop entry: KWin
        # does not tell it the states, so it counts its own toggles and a
        # press by hand leaves the lock the other way round.
        untrusted = tempfile.TemporaryDirectory(prefix="tindrel-untrusted-")
        self.addCleanup(untrusted.cleanup)
        copy = os.path.join(untrusted.name, "tindrel-blink")
        shutil.copy2(TINDREL_BLINK, copy)
        shutil.copy2(PORTAL_MODULE, untrusted.name)
        cases = [(TINDREL_BLINK, 0), (copy, CAPS_LOCK)]  # program, Caps Lock after the press by hand and Stop
        for program, after in cases:
            with self.subTest(program=program):
                watch = self.desktop.start_observer()
                blinking = subprocess.Popen([program, "--caps", "--pause", "0.3"], env=self.desktop.env,
                                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                self.addCleanup(blinking.kill)
                wait_for(lambda: watch.changes_of(CAPS_LOCK), 10, "no blinking")
                self.press_caps_lock_by_hand()
                blinking.send_signal(signal.SIGTERM)
                blinking.communicate(timeout=10)
                # The restore's last key may still be on its way; it sends no
                # more than one, so a state once right stays right.
                wait_for(lambda: self.desktop.start_observer().first_state() & CAPS_LOCK == after, 5,
                         "Caps Lock not as the hand left it")
                if after:
                    self.press_caps_lock_by_hand()  # as the next case expects it

    def test_a_lock_pressed_by_hand_mid_blink_is_put_back_exactly_on_a_loaded_machine(self):
        # Busy loops on every core slow the compositor and the portal, so
        # that keys are still on their way when the states are read.
        for _ in range(os.cpu_count() or 2):
            busy = subprocess.Popen(["sh", "-c", "while :; do :; done"])
            self.addCleanup(busy.wait)
            self.addCleanup(busy.kill)
        for num_lock_before in (NUM_LOCK, 0, NUM_LOCK, 0):  # Num Lock off at the end, as the others expect
            with self.subTest(num_lock_before=num_lock_before):
                if self.desktop.start_observer().first_state() & NUM_LOCK != num_lock_before:
                    self.press_by_hand("--num")
                watch = self.desktop.start_observer()
                wait_for(lambda: watch.current() & NUM_LOCK == num_lock_before, 10, f"{watch.snapshot()}")
                before = watch.current() & BOTH
                blinking = subprocess.Popen([TINDREL_BLINK, "--caps", "--pause", "0.3"], env=self.desktop.env,
                                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                self.addCleanup(blinking.kill)
                wait_for(lambda: watch.changes_of(CAPS_LOCK), 10, "no blinking")
                self.press_by_hand("--num")
                blinking.send_signal(signal.SIGTERM)
                self.assertEqual((*blinking.communicate(timeout=10), blinking.returncode), ("", "", -signal.SIGTERM))
                wait_for(lambda: watch.current() & BOTH == before, 10, f"not put back: {watch.snapshot()}")
                time.sleep(1.0)  # no key comes after the restore
                self.assertEqual(watch.current() & BOTH, before, watch.snapshot())

    def test_a_blinking_period_waits_for_kwin_at_most_once_per_toggle(self):
        # libwayland traces every request of the program's connection to
        # KWin: a round trip is a wl_display.sync. Two make the connection
        # (the globals, the first states); a reading takes what KWin has
        # sent, and waits for it only after a toggle whose change is still
        # untold.
        watch = self.desktop.start_observer()
        run = subprocess.run([TINDREL_BLINK, "--caps", "--times", "6", "--pause", "0.1"],
                             env=dict(self.desktop.env, WAYLAND_DEBUG="client"), capture_output=True, text=True,
                             timeout=60)
        self.assertEqual((run.returncode, run.stdout), (0, ""), run.stderr[-2000:])
        toggles = 12
        wait_for(lambda: len(watch.changes_of(CAPS_LOCK)) == toggles, 10, f"{watch.snapshot()}")
        requests = re.findall(r"-> (\w+)@\d+\.(\w+)\(", run.stderr)
        self.assertEqual(requests[:4], [("wl_display", "get_registry"), ("wl_display", "sync"),
                                        ("wl_registry", "bind"), ("org_kde_kwin_keystate", "fetchStates")])
        self.assertEqual({request for request in requests[4:]}, {("wl_display", "sync")})
        self.assertLessEqual(len(requests) - 3, 2 + toggles, requests)
        print(f"round trips beyond the connection's: {len(requests) - 5} in {toggles} toggles", file=sys.stderr)

    def test_status_reads_a_lock_already_on_from_kwins_first_answer(self):
        watch = self.desktop.start_observer()
        self.press_caps_lock_by_hand()
        self.addCleanup(self.press_caps_lock_by_hand)
        wait_for(lambda: watch.current() & CAPS_LOCK, 10, f"Caps Lock is not on: {watch.snapshot()}")
        run = subprocess.run([TINDREL_BLINK, "--status"], env=self.desktop.env, capture_output=True, text=True,
                             timeout=30)
        self.assertEqual((run.returncode, run.stdout, run.stderr),
                         (0, "Caps Lock: on\nNum Lock: off\nScroll Lock: off\n", ""))

    def press_caps_lock_by_hand(self):
        self.press_by_hand("--caps")

    def press_by_hand(self, lock):
        """One press of the lock by another program, through the portal too:
        one toggle, then nothing until it ends, and no restore."""
        hand = subprocess.run([TINDREL_BLINK, lock, "--pause", "10", "--for", "0.2", "--keep"],
                              env=self.desktop.env, capture_output=True, text=True, timeout=30)
        self.assertEqual((hand.returncode, hand.stderr), (0, ""))

    def open_window(self, prefix=()):
        home = tempfile.TemporaryDirectory(prefix="tindrel-kde-home-")
        self.addCleanup(home.cleanup)
        session.write_settings(home.name, SETTINGS)
        program = session.Tindrel(TINDREL, home.name, {"QT_QPA_PLATFORM": "xcb", "XDG_STATE_HOME": home.name},
                                  prefix=prefix)
        self.addCleanup(program.stop)
        self.assertEqual(program.open_window(), [])
        return program

    def user_input(self):
        user = portal_input.PortalInput(self.desktop.env["DBUS_SESSION_BUS_ADDRESS"])
        self.addCleanup(user.close)
        return user

    def click(self, user, program, rectangle):
        """Clicks with the session's own pointer, as a user does. (xdotool's
        click is XWayland's alone, and XWayland puts its pointer back where
        the compositor's is whenever the compositor hands it the pointer, as
        when the click raises the window: a release then lands there and the
        click is lost.)"""
        self.desktop.end("wev")  # the observer's window lies over the program's
        x, y = program.point_on_screen(rectangle)
        # A point no earlier click left the pointer at, so that only this
        # move brings XWayland's pointer there: past any window above. Then
        # one step within the window: XWayland adds the steps of a move into
        # it once more at the next button.
        wait_for_x_pointer((x, y + 1), program.window, lambda: user.move_to(x, y + 1), 20)
        wait_for_x_pointer((x, y), program.window, lambda: user.move_by(0, -1), 1)
        user.click()

    def assert_blinks(self):
        watch = self.desktop.start_observer()
        for bit in (CAPS_LOCK, NUM_LOCK):
            wait_for(lambda: len(watch.changes_of(bit)) >= 3, 10, f"no blinking of {bit:#x}: {watch.snapshot()}")
        wait_for(lambda: watch.current() & BOTH, 5, "no lock on")  # so that Stop has something to put back

    def assert_locks_off_and_still(self):
        """Both locks come off (a restore may still be under way; it puts
        each back once), and then stay so."""
        def observer_once_off():
            watch = self.desktop.start_observer()
            return watch if watch.first_state() & BOTH == 0 else None
        watch = wait_for(observer_once_off, 5, "the locks did not come off")
        time.sleep(2 * (2 * PAUSE + 0.01))  # a whole blink cycle, and no lock changes in it
        self.assertEqual(watch.changes_of(CAPS_LOCK) + watch.changes_of(NUM_LOCK), [], watch.snapshot())

    def test_a_sandboxed_window_is_asked_escape_refuses_with_one_box_and_return_grants(self):
        # Plasma asks programs with an application id, which the portal takes
        # from a sandbox; the user answers with a keyboard of the session's.
        user = self.user_input()
        program = self.open_window(prefix=[SANDBOXED, "net.quenvar.Tindrel"])
        for key in (portal_input.KEY_ESCAPE, portal_input.KEY_ENTER):
            dialogs = self.desktop.dialog_focus_count()
            self.click(user, program, session.PUSH_BUTTON2)
            wait_for(lambda: self.desktop.dialog_focus_count() > dialogs, 20, "Plasma's dialog did not come")
            user.tap(key)
            # The key is on its way through the portal: a window that took
            # the keyboard before it arrived (the next observer's) would get it.
            wait_for(lambda: not self.desktop.dialogs_open(), 10, "Plasma's dialog did not take the key")
            if key == portal_input.KEY_ESCAPE:
                box, _ = program.wait_for_box()
                time.sleep(1.0)  # no second box follows
                self.assertEqual(len(program.boxes()), 1, program.boxes())
                session.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
                wait_for(lambda: not program.boxes(), 5, "the box stayed")
                self.assert_locks_off_and_still()
        self.assert_blinks()
        self.click(user, program, session.PUSH_BUTTON2)
        self.assert_locks_off_and_still()

    def test_the_window_on_xwayland_blinks_and_stop_puts_the_locks_back(self):
        user = self.user_input()
        program = self.open_window()
        self.click(user, program, session.PUSH_BUTTON2)
        self.assert_blinks()
        self.click(user, program, session.PUSH_BUTTON2)
        self.assert_locks_off_and_still()
        self.assertEqual(program.boxes(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
