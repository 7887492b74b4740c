#!/usr/bin/env python3
"""The real tindrel as a screen reader meets it, through AT-SPI: the window
a dialog, every control named, the unseen fields named by lock and role and
said to be hidden, and a focus moved into one of them told on the window.

usage: accessibility_test.py TINDREL   (under tests/tools/with-xvfb and
dbus-run-session, with the system's python3, which has pyatspi)
"""

import os
import subprocess
import sys
import tempfile
import unittest

import pyatspi

import tindrel_session as session
from waiting import wait_for

TINDREL = sys.argv[1]
LOCKS = ("Caps Lock", "Num Lock", "Scroll Lock")
NAMES = {  # control's role, then name, as a screen reader reads them
    *{("text", f"{lock} pause, in seconds") for lock in LOCKS},
    *{("text", f"{lock} blink interval, seconds (hidden)") for lock in LOCKS},
    *{("text", f"{lock} blink rate, per second (hidden)") for lock in LOCKS},
    ("push button", "Help on the return option"),
    ("push button", "Help"),
    ("push button", "Start Blinking"),
    ("check box", "Blink Caps Lock Pause:"),
    ("check box", "Return to original state after 'Stop' is pressed"),
}


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def focused(application):
    for accessible in descendants(application):
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return accessible
    return None


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.TemporaryDirectory(prefix="tindrel-a11y-")
        cls.program = session.Tindrel(TINDREL, cls.home.name, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        cls.program.open_window()
        cls.application = wait_for(lambda: application_of(cls.program.process.pid), what="tindrel on the AT-SPI bus")

    @classmethod
    def tearDownClass(cls):
        cls.program.stop()
        cls.home.cleanup()

    def test_the_window_is_a_dialog_and_every_control_has_its_name(self):
        window = wait_for(lambda: [w for w in self.application if w.getRoleName() == "dialog"], what="dialog")[0]
        self.assertEqual(window.name, session.MAIN_TITLE)
        controls = [(a.getRoleName(), a.name, a.description) for a in descendants(window)
                    if a.getRoleName() in ("text", "push button", "check box")]
        self.assertEqual(len(controls), 16)  # nine fields, four checkboxes, three buttons
        self.assertTrue(all(name for _, name, _ in controls), controls)
        self.assertLessEqual(NAMES, {(role, name) for role, name, _ in controls})
        for role, name, description in controls:
            with self.subTest(name=name):
                self.assertEqual("(hidden)" in name, description.startswith("Not shown"), description)

    def test_the_unseen_fields_say_they_are_not_showing_and_keep_their_text(self):
        window = wait_for(lambda: [w for w in self.application if w.getRoleName() == "dialog"], what="dialog")[0]
        fields = [a for a in descendants(window) if a.getRoleName() == "text"]
        unseen_texts = [f.queryText().getText(0, -1) for f in fields if "(hidden)" in f.name]
        self.assertEqual(len(unseen_texts), 6)
        self.assertTrue(any(unseen_texts), "no unseen field's text is read")  # another test may empty one
        for field in fields:
            with self.subTest(name=field.name):
                states = field.getState()
                unseen = "(hidden)" in field.name
                self.assertEqual(states.contains(pyatspi.STATE_SHOWING), not unseen)
                self.assertEqual(states.contains(pyatspi.STATE_VISIBLE), not unseen)
                self.assertTrue(states.contains(pyatspi.STATE_FOCUSABLE))
                self.assertTrue(states.contains(pyatspi.STATE_EDITABLE))
                self.assertRegex(field.queryText().getText(0, -1), r"^[0-9.]*$")

    def labels(self):
        """The text of each label shown now."""
        return [a.name for a in descendants(self.application)
                if a.getRoleName() == "label" and a.getState().contains(pyatspi.STATE_SHOWING)]

    def hints(self):
        """The text of each hint on an unseen field shown now."""
        return [label for label in self.labels() if "(hidden): " in label]

    def test_the_focus_in_an_unseen_field_is_read_and_shown_with_its_text(self):
        self.program.click(session.TEXT21)
        session.run("xdotool", "key", "Tab")  # to Text11, below the client area
        name = "Caps Lock blink rate, per second (hidden)"
        self.assertEqual(wait_for(lambda: focused(self.application), what="focus").name, name)
        wait_for(lambda: self.hints() == [name + ": 1000"], what="the hint on the window")
        session.run("xdotool", "type", "5x")  # over the text, which Tab selected
        wait_for(lambda: self.hints() == [name + ": 5x"], what="the hint with the typed text")
        # The refused entry's box, and then the field again with its hint.
        session.run("xdotool", "key", "Tab")
        box, _ = self.program.wait_for_box()
        self.assertEqual(self.hints(), [])
        self.assertIn("Must be a numeric entry.", self.labels())  # as designed
        session.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
        wait_for(lambda: self.hints() == [name + ": 5x"], what="the hint back with the field")
        session.run("xdotool", "key", "ctrl+a", "BackSpace", "shift+Tab")  # emptied, back to Text21
        wait_for(lambda: focused(self.application).name == "Caps Lock pause, in seconds", what="focus on Text21")
        self.assertEqual(self.hints(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
