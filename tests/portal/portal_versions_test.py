#!/usr/bin/env python3
"""The real tindrel against portals of each interface version (a stand-in
front end on a private session bus; the window on the X server of $DISPLAY):
a version 2 portal is asked for a persistent grant and gets back the token
of the last one, which is kept in the state folder; a version 1 portal is
asked for nothing of the kind; a portal without remote desktop is one box.

usage: portal_versions_test.py TINDREL   (under tests/tools/with-xvfb)
"""

import os
import sys
import tempfile
import time
import unittest

import tindrel_session as session
from private_session import PrivateSession, lines_of
from waiting import wait_for

TINDREL = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))
SETTINGS = {"Check1": "1", "Check2": "0", "Check3": "0", "Check4": "1",
            "Text1": ".001", "Text21": "0.2"}


class PortalVersions(unittest.TestCase):
    def start_portal(self, version):
        self.bus = PrivateSession()
        self.addCleanup(self.bus.close)
        self.calls_file = os.path.join(self.bus.folder, "calls.log")
        self.bus.env["PORTAL_FRONT_END_LOG"] = self.calls_file
        self.bus.start("portal", [os.path.join(HERE, "portal_front_end.py"), str(version)])
        self.bus.wait_for_name("org.freedesktop.portal.Desktop")
        self.home = tempfile.TemporaryDirectory(prefix="tindrel-portal-home-")
        self.addCleanup(self.home.cleanup)
        session.write_settings(self.home.name, SETTINGS)
        self.token_file = os.path.join(self.home.name, "tindrel", "portal-restore-token")

    def calls(self):
        return lines_of(self.calls_file)

    def run_program(self):
        """Starts the program; returns it once its window shows."""
        program = session.Tindrel(TINDREL, self.home.name, {
            "TINDREL_KEYBOARD": "portal", "QT_QPA_PLATFORM": "xcb", "XDG_STATE_HOME": self.home.name,
            "DBUS_SESSION_BUS_ADDRESS": self.bus.env["DBUS_SESSION_BUS_ADDRESS"]})
        self.addCleanup(program.stop)
        self.assertEqual(program.open_window(), [])
        return program

    def blink_once(self):
        """One run that starts blinking, sees a key reach the portal, ends;
        returns the calls the portal saw."""
        program = self.run_program()
        program.click(session.PUSH_BUTTON2)
        wait_for(lambda: "Key 58 1" in self.calls(), 10, "no key reached the portal")
        program.stop()
        calls = self.calls()
        os.remove(self.calls_file)
        return calls

    def read_token(self):
        with open(self.token_file) as file:
            return file.read()

    def test_a_version_2_portal_is_asked_for_a_grant_that_lasts(self):
        self.start_portal(2)
        self.assertIn("SelectDevices types=1 persist_mode=2 restore_token=none", self.blink_once())
        self.assertEqual(self.read_token(), "grant-1\n")
        # The next run hands the token back, and keeps the new one.
        program = self.run_program()
        program.click(session.PUSH_BUTTON2)
        wait_for(lambda: "Start" in self.calls(), 10, "no Start")
        self.assertIn("SelectDevices types=1 persist_mode=2 restore_token=grant-1", self.calls())
        wait_for(lambda: os.path.exists(self.token_file) and self.read_token() == "grant-2\n", 5,
                 "the new token was not kept")

    def test_a_version_1_portal_is_asked_for_the_keyboard_alone(self):
        self.start_portal(1)
        self.assertIn("SelectDevices types=1 persist_mode=none restore_token=none", self.blink_once())
        self.assertFalse(os.path.exists(self.token_file))

    def test_a_portal_without_remote_desktop_is_one_box(self):
        self.start_portal(0)
        program = self.run_program()
        program.click(session.PUSH_BUTTON2)
        wait_for(lambda: any(dialog for _, _, dialog in session.visible_windows()), 10, "no box")
        time.sleep(1.5)
        self.assertEqual(sum(dialog for _, _, dialog in session.visible_windows()), 1)
        self.assertEqual(self.calls(), [])
        self.assertIsNone(program.process.poll())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
