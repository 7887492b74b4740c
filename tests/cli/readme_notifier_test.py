#!/usr/bin/env python3
"""The README's notifier examples, taken from the README as they stand: the
script blinks Caps Lock after its command and keeps the command's status,
the systemd units pass systemd-analyze verify, the service's command
blinks Scroll Lock, and its condition lets it blink for a message that
arrives in a Maildir, not for one a mail client reads. On the X server of
$DISPLAY, the lights read through lock_lights.

usage: readme_notifier_test.py README TINDREL_BLINK LOCK_LIGHTS
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
import unittest

README, BLINK, LIGHTS = sys.argv[1:4]
INSTALLED_BLINK = "/usr/bin/tindrel-blink"


def examples():
    """Each indented block of the README that names its file in a comment
    on one of its first two lines, by that file's name."""
    with open(README, encoding="utf-8") as file:
        text = file.read()
    found = {}
    for block in re.findall(r"(?:^    .*\n|^\n)+", text, re.M):
        lines = [line[4:] for line in block.strip("\n").split("\n")]
        named = [re.match(r"# ~/\S*?([\w.-]+)(?::|$)", line) for line in lines[:2]]
        for match in named:
            if match:
                found[match.group(1)] = "\n".join(lines) + "\n"
    return found


def light_changes(command, env=None):
    """Runs the command; its status, and the changes of the lights meanwhile."""
    watch = subprocess.Popen([LIGHTS, "watch"], stdout=subprocess.PIPE, text=True)
    assert watch.stdout.readline() == "ready\n"
    status = subprocess.run(command, env=env, timeout=30).returncode
    watch.terminate()
    changes = [line.rsplit(" ", 2)[0] for line in watch.communicate(timeout=10)[0].splitlines()]
    return status, changes


class Notifier(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.examples = examples()
        cls.folder = tempfile.TemporaryDirectory(prefix="tindrel-readme-")
        # tindrel-blink as the installed one: by name on the PATH.
        os.symlink(BLINK, os.path.join(cls.folder.name, "tindrel-blink"))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_script_blinks_after_the_command_and_keeps_its_status(self):
        script = os.path.join(self.folder.name, "blink-when-done")
        with open(script, "w", encoding="utf-8") as file:
            file.write(self.examples["blink-when-done"])
        os.chmod(script, 0o755)
        env = dict(os.environ, PATH=self.folder.name + os.pathsep + os.environ["PATH"])
        for command, status in [("true", 0), ("false", 1)]:
            with self.subTest(command=command):
                self.assertEqual(light_changes([script, command], env), (status, ["Caps Lock"] * 6))

    def test_the_units_are_valid_and_the_service_blinks_scroll_lock(self):
        units = {name: self.examples[name] for name in ("tindrel-mail.path", "tindrel-mail.service")}
        runtime = os.path.join(self.folder.name, "runtime")
        os.mkdir(runtime, 0o700)
        for name, text in units.items():
            with open(os.path.join(self.folder.name, name), "w", encoding="utf-8") as file:
                file.write(text.replace(INSTALLED_BLINK, BLINK))
        verified = subprocess.run(
            ["systemd-analyze", "verify", "--user", *(os.path.join(self.folder.name, name) for name in units)],
            env=dict(os.environ, XDG_RUNTIME_DIR=runtime), capture_output=True, text=True, timeout=60)
        self.assertEqual((verified.returncode, verified.stderr), (0, ""))
        command = re.search(r"^ExecStart=(.*)$", units["tindrel-mail.service"], re.M).group(1)
        self.assertTrue(command.startswith(INSTALLED_BLINK + " "), command)
        arguments = shlex.split(command)[1:]
        self.assertEqual(light_changes([BLINK, *arguments]), (0, ["Scroll Lock"] * 10))

    def test_the_service_blinks_for_a_message_that_arrives_not_for_one_read(self):
        condition = re.search(r"^ExecCondition=(.*)$", self.examples["tindrel-mail.service"], re.M).group(1)
        home = os.path.join(self.folder.name, "home")
        maildir = os.path.join(home, "Maildir")
        for folder in ("tmp", "new", "cur"):
            os.makedirs(os.path.join(maildir, folder))

        def met():
            command = shlex.split(condition.replace("%h", home))  # as systemd splits it
            return subprocess.run(command, timeout=10).returncode == 0

        def deliver(name):  # as a delivery agent does: written in tmp/, moved into new/
            with open(os.path.join(maildir, "tmp", name), "w", encoding="utf-8") as file:
                file.write("Subject: " + name + "\n\n")
            os.rename(os.path.join(maildir, "tmp", name), os.path.join(maildir, "new", name))

        def read(name):  # as a mail client does: moved from new/ into cur/, flagged seen
            os.rename(os.path.join(maildir, "new", name), os.path.join(maildir, "cur", name + ":2,S"))

        self.assertFalse(met())
        deliver("older")
        self.assertTrue(met())
        time.sleep(11)  # past the condition's ten seconds: "older" waits unread
        self.assertFalse(met())
        deliver("newer")
        self.assertTrue(met())
        for name in ("newer", "older"):
            read(name)
            with self.subTest(read=name):
                self.assertFalse(met())


if __name__ == "__main__":
    del sys.argv[1:4]
    unittest.main(verbosity=2)
