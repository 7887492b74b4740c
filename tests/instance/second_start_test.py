#!/usr/bin/env python3
"""Starting tindrel while it runs: the second start ends, and the running
window comes to the front, above a window that covered it. The stacking
order is read from the X server: without a window manager from the root
window's children, under openbox from _NET_CLIENT_LIST_STACKING. A copy
killed with SIGKILL leaves its lock file behind; it must not stop the next
start, and a normal close leaves nothing. Another display is another
session, one display under another name is the same. Whatever keeps the
check from working is either handled or said in a box.

usage: second_start_test.py TINDREL X_PROBE [TEST_CLASS]
       (under tests/tools/with-xvfb)
"""

import contextlib
import fcntl
import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

import tindrel_session as session
from waiting import wait_for

TINDREL, X_PROBE = sys.argv[1], sys.argv[2]
WITH_XVFB = os.path.join(os.path.dirname(session.__file__), "with-xvfb")


def stacking_from_tree():
    """Top-level windows, bottom first, as the server stacks them."""
    tree = session.run("xwininfo", "-root", "-children")
    # xwininfo lists the topmost child first.
    return [int(window, 16) for window in reversed(re.findall(r"^\s+(0x[0-9a-f]+) ", tree, re.M))]


def stacking_from_window_manager():
    """Managed windows, bottom first, as the window manager says."""
    value = session.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(window, 16) for window in re.findall(r"0x[0-9a-f]+", value)]


# (name, window manager command, how to read the stacking order)
WINDOW_MANAGERS = [
    ("no window manager", None, stacking_from_tree),
    ("openbox", ["openbox", "--sm-disable"], stacking_from_window_manager),
]


def display_key():
    """The part of the lock file's name that stands for this display."""
    return re.sub(r"[^A-Za-z0-9._-]", "_", os.environ["DISPLAY"])


def tindrel_windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{session.MAIN_TITLE}$"],
                           capture_output=True, text=True, timeout=10).stdout.split()
    return [int(window) for window in found]


def socket_name(lock):
    """The come-forward socket's name for the lock file at that path."""
    status = os.stat(lock)
    return f"tindrel-{status.st_dev}-{status.st_ino}.socket"


# Binds, as another user, every name a start could ask at that it can get:
# the socket's name in the abstract namespace (given with a leading @), and
# its path. The system python, which that user may run.
SQUATTER = """
import socket, sys, time
taken = []
for name in sys.argv[1:]:
    squat = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        squat.bind("\\0" + name[1:] if name.startswith("@") else name)
        squat.listen()
        taken.append(squat)
    except OSError:
        pass
print(len(taken), flush=True)
time.sleep(3600)
"""


def as_nobody():
    os.setgroups([])
    os.setgid(65534)
    os.setuid(65534)


def boxes():
    """(id, caption) of each visible message box."""
    return [(int(window), name) for window, name, dialog in session.visible_windows() if dialog]


@contextlib.contextmanager
def started(command):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield process
    finally:
        process.kill()
        process.wait()


class SecondStart(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="tindrel-instance-")
        self.addCleanup(folder.cleanup)
        self.config_home = os.path.join(folder.name, "config")
        self.runtime = os.path.join(folder.name, "runtime")
        os.mkdir(self.runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = self.runtime

    def start(self):
        tindrel = session.Tindrel(TINDREL, self.config_home)
        self.addCleanup(tindrel.stop)
        tindrel.open_window()
        return tindrel

    def second_start(self, env=None, arguments=()):
        """Runs another tindrel to its end; returns its exit status."""
        result = subprocess.run([TINDREL, *arguments], env=env, capture_output=True, text=True,
                                timeout=20, check=False)
        return result.returncode, result.stderr

    @contextlib.contextmanager
    def second_start_over_a_cover(self, window, stacking):
        """Covers the window with another, starts tindrel again, and checks
        that this start ended and the window came above the cover, which
        stays until the block ends."""
        with started(["xmessage", "-geometry", "1200x1000+0+0", "cover"]):
            cover = int(session.run("xdotool", "search", "--sync", "--onlyvisible",
                                    "--class", "xmessage").split()[0])
            wait_for(lambda: stacking().index(cover) > stacking().index(window),
                     what="the cover lies above the tindrel window")
            status, errors = self.second_start()
            self.assertEqual(status, 0, errors)
            wait_for(lambda: stacking().index(window) > stacking().index(cover),
                     what="the tindrel window comes above the cover")
            yield

    def test_second_start_ends_and_raises_the_running_window(self):
        for name, window_manager, stacking in WINDOW_MANAGERS:
            with self.subTest(name), started(window_manager or ["sleep", "infinity"]):
                if window_manager:
                    wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                             session.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                             what="the window manager runs")
                first = self.start()
                window = int(first.window)
                with self.second_start_over_a_cover(window, stacking):
                    self.assertEqual(tindrel_windows(), [window])
                    self.assertIsNone(first.process.poll(), "the running tindrel ended")
                first.stop()

    def test_second_start_during_a_start_up_box_brings_the_box_forward(self):
        # An unreadable value: a box reports it before the window opens.
        session.write_settings(self.config_home, {"Check1": "not a number"})
        first = session.Tindrel(TINDREL, self.config_home)
        self.addCleanup(first.stop)

        wait_for(boxes, what="the start-up box shows")
        box, _ = boxes()[0]
        with self.second_start_over_a_cover(box, stacking_from_tree):
            self.assertEqual([window for window, _ in boxes()], [box])
            self.assertEqual(tindrel_windows(), [], "the window opened before its box was closed")

    def test_what_a_killed_copy_left_does_not_block_the_next_start(self):
        killed = self.start()
        os.kill(killed.process.pid, signal.SIGKILL)
        killed.process.wait()
        # Its lock file and socket stay.
        lock = f"tindrel-{display_key()}.lock"
        self.assertEqual(set(os.listdir(self.runtime)), {lock, socket_name(os.path.join(self.runtime, lock))})

        next_start = self.start()
        self.assertIsNone(next_start.process.poll())
        # And it is the one a third start now hands over to.
        status, errors = self.second_start()
        self.assertEqual(status, 0, errors)
        self.assertEqual(tindrel_windows(), [int(next_start.window)])

    def test_another_user_cannot_take_the_name_of_the_socket(self):
        if os.geteuid() != 0:
            self.skipTest("starting a process as another user takes root")
        killed = self.start()
        os.kill(killed.process.pid, signal.SIGKILL)
        killed.process.wait()
        # The next copy takes the left lock file over: its socket's name is
        # known beforehand, to anyone who may look at the file.
        lock = os.path.join(self.runtime, f"tindrel-{display_key()}.lock")
        name = socket_name(lock)
        squatter = subprocess.Popen(["/usr/bin/python3", "-c", SQUATTER, "@" + name.removesuffix(".socket"),
                                     os.path.join(self.runtime, name)],
                                    preexec_fn=as_nobody, stdout=subprocess.PIPE, text=True)
        self.addCleanup(squatter.wait)
        self.addCleanup(squatter.kill)
        self.assertGreaterEqual(int(squatter.stdout.readline()), 1, "the other user took no name at all")

        next_start = session.Tindrel(TINDREL, self.config_home)
        self.addCleanup(next_start.stop)
        self.assertEqual(next_start.open_window(), [])
        status, errors = self.second_start()
        self.assertEqual(status, 0, errors)
        self.assertEqual(tindrel_windows(), [int(next_start.window)])

    def assert_reported_as_not_answering(self):
        """A start beside a lock holder that does not answer says so in a
        box, after waiting a while, and ends without a window."""
        second = session.Tindrel(TINDREL, self.config_home)
        self.addCleanup(second.stop)
        wait_for(boxes, what="a box about the running copy", timeout=20)
        (box, caption), = boxes()
        self.assertEqual(caption, session.MAIN_TITLE)
        session.run("xdotool", "windowfocus", "--sync", str(box), "key", "Return")
        self.assertEqual(second.process.wait(timeout=10), 1)

    def test_a_running_copy_that_does_not_answer_is_reported(self):
        # Something holds the lock of this display but never listens.
        with open(os.path.join(self.runtime, f"tindrel-{display_key()}.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self.assert_reported_as_not_answering()
            self.assertEqual(tindrel_windows(), [])

    def test_a_stopped_copy_is_reported(self):
        # Its kernel still takes the request; the copy itself never answers.
        stopped = self.start()
        os.kill(stopped.process.pid, signal.SIGSTOP)
        self.addCleanup(os.kill, stopped.process.pid, signal.SIGCONT)
        self.assert_reported_as_not_answering()
        self.assertEqual(tindrel_windows(), [int(stopped.window)])

    def test_a_normal_close_leaves_nothing_behind(self):
        closed = self.start()
        session.run(X_PROBE, "close", str(closed.window))
        self.assertEqual(closed.process.wait(timeout=10), 0)
        self.assertEqual(os.listdir(self.runtime), [])

    def test_another_display_is_another_session(self):
        self.start()
        # On a server of its own, the other start opens its window and runs,
        # whether that server is named by $DISPLAY or by -display.
        other = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.config_home, "other"))
        for how, start in [("$DISPLAY", '"$0" &'),
                           ("-display", 'DISPLAY="$1" "$0" -display "$DISPLAY" &')]:
            with self.subTest(how):
                on_other_display = (f'{start} trap "kill $!" EXIT; '
                                    f'xdotool search --sync --onlyvisible --name "^{session.MAIN_TITLE}$" '
                                    '>/dev/null && kill -0 $!')
                result = subprocess.run([WITH_XVFB, "timeout", "20", "sh", "-c", on_other_display, TINDREL,
                                         os.environ["DISPLAY"]],
                                        env=other, capture_output=True, text=True, timeout=60, check=False)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_one_display_under_another_name_is_one_session(self):
        window = int(self.start().window)
        display = os.environ["DISPLAY"]
        without_display = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        # (how the second start names the display, its environment, its arguments)
        for how, env, arguments in [
                ("unix" + display, dict(os.environ, DISPLAY="unix" + display), ()),
                (display + ".0", dict(os.environ, DISPLAY=display + ".0"), ()),
                (":0" + display[1:], dict(os.environ, DISPLAY=":0" + display[1:]), ()),
                ("-display only", without_display, ("-display", display))]:
            with self.subTest(how):
                status, errors = self.second_start(env, arguments)
                self.assertEqual(status, 0, errors)
                self.assertEqual(tindrel_windows(), [window])


class UnusualRuntimeFolders(unittest.TestCase):
    """Runtime folders the one-instance check has to cope with."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="tindrel-instance-")
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.config_home = os.path.join(folder.name, "config")
        # A fallback runtime folder lands here, not in the machine's /tmp.
        self.temporary = os.path.join(folder.name, "tmp")
        os.mkdir(self.temporary)

    def environment(self, runtime):
        env = dict(os.environ, TMPDIR=self.temporary)
        env.pop("XDG_RUNTIME_DIR", None)
        if runtime is not None:
            env["XDG_RUNTIME_DIR"] = runtime
        return env

    def start(self, env):
        """Starts tindrel until its window shows; returns it and the
        captions of the boxes that came first."""
        tindrel = session.Tindrel(TINDREL, self.config_home, extra_env=env)
        self.addCleanup(tindrel.stop)
        return tindrel, tindrel.open_window()

    def test_the_check_works_where_its_socket_path_would_not(self):
        long_folder = os.path.join(self.folder, "r" * 120)
        os.mkdir(long_folder, 0o700)
        planted = os.path.join(self.folder, "planted")
        os.makedirs(os.path.join(planted, f"tindrel-{display_key()}.socket"))
        os.chmod(planted, 0o700)
        # (what is odd, XDG_RUNTIME_DIR)
        for odd, runtime in [("a path too long for a socket", long_folder),
                             ("a relative path", "runtime"),
                             ("not set", None),
                             ("a folder where a socket was", planted)]:
            with self.subTest(odd):
                env = self.environment(runtime)
                first, captions = self.start(env)
                self.assertEqual(captions, [])
                status = subprocess.run([TINDREL], env=env, capture_output=True, timeout=20).returncode
                self.assertEqual(status, 0)
                self.assertEqual(tindrel_windows(), [int(first.window)])
                first.stop()

    def test_a_lock_file_that_cannot_be_opened_or_is_not_private_is_reported_and_the_window_opens(self):
        planted = os.path.join(self.folder, "planted")
        os.makedirs(os.path.join(planted, f"tindrel-{display_key()}.lock"))
        os.chmod(planted, 0o700)
        open_to_others = os.path.join(self.folder, "open")
        os.mkdir(open_to_others, 0o700)
        os.chmod(open_to_others, 0o1777)
        # Without XDG_RUNTIME_DIR, a folder of another user's where the
        # private fallback would be.
        foreign = os.path.join(self.temporary, f"tindrel-runtime-{os.geteuid()}")
        os.mkdir(foreign, 0o700)
        os.chown(foreign, 65534, 65534)
        # (what keeps the lock file from opening, XDG_RUNTIME_DIR)
        for odd, runtime in [("a folder at its path", planted),
                             ("another user's fallback folder", None),
                             ("a runtime folder others may write to", open_to_others)]:
            with self.subTest(odd):
                tindrel, captions = self.start(self.environment(runtime))
                self.assertEqual(captions, [session.MAIN_TITLE])
                self.assertIsNone(tindrel.process.poll())
                tindrel.stop()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
