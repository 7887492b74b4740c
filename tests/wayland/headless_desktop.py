"""A private headless GNOME-like desktop for the Wayland tests: its own
session bus, mutter headless with XWayland, the real xdg-desktop-portal with
the test portal backend behind it, and wev holding keyboard focus to report
the session's locked modifiers. Every process it starts is ended by close(),
and every wait has a time limit."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DESKTOP = "tindreltest"
BACKEND_NAME = "org.freedesktop.impl.portal.desktop." + DESKTOP
PORTAL_NAME = "org.freedesktop.portal.Desktop"
MUTTER_NAME = "org.gnome.Mutter.RemoteDesktop"
WAYLAND_DISPLAY = "wl-tindrel"

# Locked-modifier bits of the stock keymap as a Wayland client sees them.
CAPS_LOCK, NUM_LOCK = 0x02, 0x10

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

PORTAL_FILE = f"""[portal]
DBusName={BACKEND_NAME}
Interfaces=org.freedesktop.impl.portal.RemoteDesktop
UseIn={DESKTOP}
"""


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise TimeoutError(f"{what} within {timeout} s")


def with_x11_socket_folder(command):
    """XWayland needs /tmp/.X11-unix world-writable and sticky, as systems
    normally make it. Where it is not, the command gets a private one of its
    own (X clients reach its server through the abstract socket)."""
    mode = os.stat("/tmp/.X11-unix").st_mode if os.path.isdir("/tmp/.X11-unix") else 0o1777
    if mode & 0o1777 == 0o1777:
        return command
    mount = 'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec "$@"'
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c", mount, "sh", *command]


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


class HeadlessDesktop:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="tindrel-wayland-")
        self.runtime = self._folder("runtime", 0o700)
        self.home = self._folder("home", 0o700)
        self.portal_dir = self._folder("portals", 0o755)
        self.backend_log = os.path.join(self.folder, "requests.log")
        self.backend_answer = os.path.join(self.folder, "backend.answer")
        self.processes = {}
        self.logs = {}
        bus_socket = os.path.join(self.runtime, "bus")
        self.env = dict(
            os.environ,
            XDG_RUNTIME_DIR=self.runtime, HOME=self.home,
            XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP=DESKTOP,
            XDG_DESKTOP_PORTAL_DIR=self.portal_dir, GSETTINGS_BACKEND="memory",
            DBUS_SESSION_BUS_ADDRESS="unix:path=" + bus_socket,
            WAYLAND_DISPLAY=WAYLAND_DISPLAY,
            PORTAL_BACKEND_LOG=self.backend_log, PORTAL_BACKEND_ANSWER=self.backend_answer)
        for name in ("DISPLAY", "XAUTHORITY", "TINDREL_KEYBOARD", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)
        with open(os.path.join(self.portal_dir, DESKTOP + ".portal"), "w") as file:
            file.write(PORTAL_FILE)
        config = os.path.join(self.folder, "bus.conf")
        with open(config, "w") as file:
            file.write(BUS_CONFIG.format(socket=bus_socket))
        self.modifiers = None
        try:
            self._start("dbus", ["dbus-daemon", "--nofork", "--config-file=" + config])
            wait_for(lambda: os.path.exists(bus_socket), 10, "no session bus")
            self._start("mutter", with_x11_socket_folder(
                ["mutter", "--headless", "--wayland", "--wayland-display=" + WAYLAND_DISPLAY,
                 "--virtual-monitor", "800x600"]))
            self.x_display = wait_for(self._xwayland_display, 30, "mutter showed no X display")
            self.wait_for_name(MUTTER_NAME)
            self.start_portal()
        except BaseException:
            self.close()
            raise

    def _folder(self, name, mode):
        path = os.path.join(self.folder, name)
        os.mkdir(path, mode)
        return path

    def _start(self, name, command, env=None, stdout=None):
        log = open(os.path.join(self.folder, name + ".log"), "w")
        self.logs[name] = log.name
        process = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL,
                                   stdout=stdout or log, stderr=log, start_new_session=True)
        log.close()
        self.processes[name] = process
        return process

    def log_of(self, name):
        with open(self.logs[name], errors="replace") as file:
            return file.read()

    def _xwayland_display(self):
        match = re.search(r"Using public X11 display (:\d+)", self.log_of("mutter"))
        if self.processes["mutter"].poll() is not None:
            raise RuntimeError("mutter ended:\n" + self.log_of("mutter"))
        return match and match.group(1)

    def has_name(self, name):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=self.env, capture_output=True, text=True, timeout=10)
        return "boolean true" in result.stdout

    def wait_for_name(self, name, timeout=20):
        wait_for(lambda: self.has_name(name), timeout, f"{name} did not appear on the bus")

    def x_env(self):
        """The environment of an X client of XWayland."""
        auth = [name for name in os.listdir(self.runtime) if name.startswith(".mutter-Xwaylandauth")]
        env = dict(self.env, DISPLAY=self.x_display)
        if auth:
            env["XAUTHORITY"] = os.path.join(self.runtime, auth[0])
        return env

    # The portal: the test backend and the real front end in front of it.

    def start_portal(self):
        self._start("backend", [os.path.join(HERE, "portal_backend.py"), BACKEND_NAME])
        self.wait_for_name(BACKEND_NAME)
        self._start("portal", ["/usr/libexec/xdg-desktop-portal", "-r"])
        self.wait_for_name(PORTAL_NAME)

    def stop_portal(self):
        for name in ("portal", "backend"):
            self.end(name)
        wait_for(lambda: not self.has_name(PORTAL_NAME), 10, f"{PORTAL_NAME} stayed")

    def answer_consent(self, answer):
        """'grant' or 'refuse': what the user answers from now on."""
        with open(self.backend_answer, "w") as file:
            file.write(answer)

    def requests(self):
        """The requests the backend saw, one line each, in order."""
        try:
            with open(self.backend_log) as file:
                return file.read().splitlines()
        except FileNotFoundError:
            return []

    # The observer: a Wayland client with keyboard focus.

    def start_observer(self):
        """A new wev window, which takes the keyboard focus (an earlier one
        may have lost it to the program's window) and is told the current
        state once the seat has a keyboard."""
        self.end("wev")
        process = self._start("wev", ["stdbuf", "-oL", "wev", "-f", "wl_keyboard", "-f", "xdg_toplevel"],
                              stdout=subprocess.PIPE)
        self.modifiers = LockedModifiers(
            open(process.stdout.fileno(), errors="replace", closefd=False))
        wait_for(self.modifiers.is_activated, 20, "wev's window was not activated")
        return self.modifiers

    def end(self, name):
        process = self.processes.pop(name, None)
        if process is None:
            return
        if process.stdout is not None:
            process.stdout.close()
        if process.poll() is not None:
            return
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(timeout=5)
        except ProcessLookupError:
            pass

    def close(self):
        for name in reversed(list(self.processes)):
            self.end(name)
        shutil.rmtree(self.folder, ignore_errors=True)
