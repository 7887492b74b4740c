"""A private headless GNOME desktop for the Wayland tests: mutter headless
with XWayland on a private session bus, the real xdg-desktop-portal with the
test portal backend behind it, and wev holding the keyboard focus to report
the session's locked modifiers."""

import os
import re
import subprocess
import threading
import time
import unittest

from private_session import PrivateSession, lines_of
from waiting import wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
DESKTOP = "tindreltest"
BACKEND_NAME = "org.freedesktop.impl.portal.desktop." + DESKTOP
PORTAL_NAME = "org.freedesktop.portal.Desktop"
MUTTER_NAME = "org.gnome.Mutter.RemoteDesktop"
WAYLAND_DISPLAY = "wl-tindrel"

# Locked-modifier bits of the stock keymap as a Wayland client sees them.
CAPS_LOCK, NUM_LOCK = 0x02, 0x10

PORTAL_FILE = f"""[portal]
DBusName={BACKEND_NAME}
Interfaces=org.freedesktop.impl.portal.RemoteDesktop
UseIn={DESKTOP}
"""


def with_x11_socket_folder(command):
    """XWayland needs /tmp/.X11-unix world-writable and sticky, as systems
    normally make it. Where it is not, the command gets a private one of its
    own (X clients reach its server through the abstract socket)."""
    mode = os.stat("/tmp/.X11-unix").st_mode if os.path.isdir("/tmp/.X11-unix") else 0o1777
    if mode & 0o1777 == 0o1777:
        return command
    mount = 'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec "$@"'
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c", mount, "sh", *command]


def remove_x_locks_of(pid):
    """mutter leaves the lock files of its X displays behind when ended."""
    for name in os.listdir("/tmp"):
        if re.fullmatch(r"\.X\d+-lock", name):
            path = os.path.join("/tmp", name)
            try:
                with open(path) as file:
                    if file.read().strip() == str(pid):
                        os.remove(path)
            except OSError:
                pass


class LockedModifiers:
    """Reads wev's output in a thread: (monotonic time, locked bits) of
    every wl_keyboard.modifiers event the focused client received."""

    LOCKED = re.compile(r"locked: ([0-9a-f]{8})")

    def __init__(self, stream):
        self.events = []
        self.lines = []
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self._thread.start()

    def _read(self, stream):
        for line in stream:
            now = time.monotonic()
            with self._lock:
                self.lines.append(line)
                match = self.LOCKED.search(line)
                if match:
                    self.events.append((now, int(match.group(1), 16)))

    def snapshot(self):
        with self._lock:
            return list(self.events)

    def is_activated(self):
        """The compositor made the window the active one, which gets the
        keyboard focus once the seat has a keyboard."""
        with self._lock:
            return any(line.strip() == "activated" for line in self.lines)

    def first_state(self, timeout=10):
        return wait_for(self.snapshot, timeout, "wev was told no modifiers")[0][1]

    def current(self):
        events = self.snapshot()
        return events[-1][1] if events else 0

    def changes_of(self, bit, since=0.0):
        """Times at which the bit changed after the monotonic time since."""
        times, previous = [], None
        for when, locked in self.snapshot():
            state = bool(locked & bit)
            if previous is not None and state != previous and when >= since:
                times.append(when)
            previous = state
        return times


class ObservedSession(PrivateSession):
    """A private Wayland session whose locked modifiers a focused Wayland
    client reports."""

    def start_observer(self):
        """A new wev window, which takes the keyboard focus (an earlier one
        may have lost it to the program's window) and is told the current
        state once the seat has a keyboard."""
        self.end("wev")
        process = self.start("wev", ["stdbuf", "-oL", "wev", "-f", "wl_keyboard", "-f", "xdg_toplevel"],
                              stdout=subprocess.PIPE)
        self.modifiers = LockedModifiers(
            open(process.stdout.fileno(), errors="replace", closefd=False))
        wait_for(self.modifiers.is_activated, 20, "wev's window was not activated")
        return self.modifiers


class HeadlessDesktop(ObservedSession):
    def __init__(self):
        super().__init__(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP=DESKTOP,
                         WAYLAND_DISPLAY=WAYLAND_DISPLAY)
        for name in ("DISPLAY", "XAUTHORITY"):  # X clients get XWayland's
            self.env.pop(name, None)
        self.portal_dir = self.make_folder("portals", 0o755)
        self.backend_log = os.path.join(self.folder, "requests.log")
        self.backend_answer = os.path.join(self.folder, "backend.answer")
        self.env.update(XDG_DESKTOP_PORTAL_DIR=self.portal_dir, PORTAL_BACKEND_LOG=self.backend_log,
                        PORTAL_BACKEND_ANSWER=self.backend_answer)
        with open(os.path.join(self.portal_dir, DESKTOP + ".portal"), "w") as file:
            file.write(PORTAL_FILE)
        self.modifiers = None
        try:
            self.start("mutter", with_x11_socket_folder(
                ["mutter", "--headless", "--wayland", "--wayland-display=" + WAYLAND_DISPLAY,
                 "--virtual-monitor", "800x600"]))
            self.x_display = wait_for(self._xwayland_display, 30, "mutter showed no X display")
            self.wait_for_name(MUTTER_NAME)
            self.start_portal()
        except BaseException:
            self.close()
            raise

    def close(self):
        mutter = self.processes.get("mutter")
        super().close()
        if mutter is not None:
            remove_x_locks_of(mutter.pid)

    def _xwayland_display(self):
        match = re.search(r"Using public X11 display (:\d+)", self.log_of("mutter"))
        if self.processes["mutter"].poll() is not None:
            raise RuntimeError("mutter ended:\n" + self.log_of("mutter"))
        return match and match.group(1)

    def x_env(self):
        """The environment of an X client of XWayland."""
        auth = [name for name in os.listdir(self.runtime) if name.startswith(".mutter-Xwaylandauth")]
        env = dict(self.env, DISPLAY=self.x_display)
        if auth:
            env["XAUTHORITY"] = os.path.join(self.runtime, auth[0])
        return env

    # The portal: the test backend and the real front end in front of it.

    def start_portal(self):
        self.start("backend", [os.path.join(HERE, "portal_backend.py"), BACKEND_NAME])
        self.wait_for_name(BACKEND_NAME)
        self.start("portal", ["/usr/libexec/xdg-desktop-portal", "-r"])
        self.wait_for_name(PORTAL_NAME)

    def stop_portal(self):
        for name in ("portal", "backend"):
            self.end(name)
        wait_for(lambda: not self.has_name(PORTAL_NAME), 10, f"{PORTAL_NAME} stayed")

    def answer_consent(self, answer):
        """'grant', 'refuse' or 'wait': what the user answers from now on."""
        with open(self.backend_answer, "w") as file:
            file.write(answer)

    def requests(self):
        """The requests the backend saw, one line each, in order."""
        return lines_of(self.backend_log)


class OnDesktop(unittest.TestCase):
    """Tests on one private desktop of desktop_class, started once for the
    class; X clients (xdotool, a window on XWayland) reach its XWayland."""

    desktop_class = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = cls.desktop_class()
        cls.saved_environment = dict(os.environ)
        os.environ.clear()
        os.environ.update(cls.desktop.x_env())

    @classmethod
    def tearDownClass(cls):
        os.environ.clear()
        os.environ.update(cls.saved_environment)
        cls.desktop.close()
