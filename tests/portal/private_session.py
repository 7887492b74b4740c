"""A private session for the Wayland tests: a temporary folder with its own
runtime folder and home, and its own session bus (without service
activation, so nothing starts that a test did not start). Every process
started through it is ended by close(), and every wait has a time limit."""

import os
import shutil
import signal
import subprocess
import tempfile

from waiting import wait_for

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


def lines_of(path):
    """The lines of a log file; none while it does not exist."""
    try:
        with open(path) as file:
            return file.read().splitlines()
    except FileNotFoundError:
        return []


class PrivateSession:
    def __init__(self, **variables):
        self.folder = tempfile.mkdtemp(prefix="tindrel-session-")
        self.runtime = self.make_folder("runtime", 0o700)
        self.home = self.make_folder("home", 0o700)
        self.processes = {}
        self.logs = {}
        bus_socket = os.path.join(self.runtime, "bus")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, HOME=self.home,
                        GSETTINGS_BACKEND="memory", DBUS_SESSION_BUS_ADDRESS="unix:path=" + bus_socket,
                        **variables)
        for name in ("TINDREL_KEYBOARD", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"):
            if name not in variables:
                self.env.pop(name, None)
        config = os.path.join(self.folder, "bus.conf")
        with open(config, "w") as file:
            file.write(BUS_CONFIG.format(socket=bus_socket))
        try:
            self.start("dbus", ["dbus-daemon", "--nofork", "--config-file=" + config])
            wait_for(lambda: os.path.exists(bus_socket), 10, "no session bus")
        except BaseException:
            self.close()
            raise

    def make_folder(self, name, mode):
        path = os.path.join(self.folder, name)
        os.mkdir(path, mode)
        return path

    def start(self, name, command, stdout=None):
        """Starts the command in a process group of its own, its output
        (stderr at least) going to a log that log_of() reads."""
        log = open(os.path.join(self.folder, name + ".log"), "w")
        self.logs[name] = log.name
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=stdout or log, stderr=log, start_new_session=True)
        log.close()
        self.processes[name] = process
        return process

    def log_of(self, name):
        with open(self.logs[name], errors="replace") as file:
            return file.read()

    def has_name(self, name):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=self.env, capture_output=True, text=True, timeout=10)
        return "boolean true" in result.stdout

    def wait_for_name(self, name, timeout=20):
        wait_for(lambda: self.has_name(name), timeout, f"{name} did not appear on the bus")

    def end(self, name):
        """Ends the process and its group: SIGTERM, SIGKILL after 5 s."""
        process = self.processes.pop(name, None)
        if process is None:
            return
        if process.stdout is not None:
            process.stdout.close()
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(timeout=5)
        except ProcessLookupError:
            process.wait(timeout=5)

    def close(self):
        for name in reversed(list(self.processes)):
            self.end(name)
        shutil.rmtree(self.folder, ignore_errors=True)
