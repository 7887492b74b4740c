"""One run of a tindrel program on the X server of $DISPLAY, driven from
outside as a user would, with its own settings folder. Shared by the
end-to-end and system tests and the benchmarks (bench/run_benchmarks.py)."""

import json
import os
import subprocess
import time

from waiting import POLL_SECONDS, wait_for


def read_design(path=None):
    """The client area's (width, height) and each control's rectangle
    (left, top, width, height) in twips relative to the client area, as the
    build's form_design_table tool printed them from the program's design
    table into the file $TINDREL_FORM_DESIGN."""
    path = path or os.environ.get("TINDREL_FORM_DESIGN")
    if not path:
        raise RuntimeError("TINDREL_FORM_DESIGN names no design table (the build's form_design.json)")
    with open(path, encoding="utf-8") as file:
        design = json.load(file)
    return tuple(design["client"]), {name: tuple(rect) for name, rect in design["controls"].items()}


(CLIENT_WIDTH, CLIENT_HEIGHT), DESIGNED = read_design()
PUSH_BUTTON2 = DESIGNED["PushButton2"]
TEXT21 = DESIGNED["Text21"]
MAIN_TITLE = "Tindrel"


def run(*command, timeout=30):
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout


def settings_file(config_home):
    return os.path.join(config_home, "Quenvar", "Tindrel.conf")


def write_settings(config_home, content):
    """Puts the bytes (or key=value lines of a dict) where tindrel reads them."""
    if isinstance(content, dict):
        content = ("# Tindrel settings\n" +
                   "".join(f"{key}={value}\n" for key, value in content.items())).encode()
    os.makedirs(os.path.dirname(settings_file(config_home)), exist_ok=True)
    with open(settings_file(config_home), "wb") as file:
        file.write(content)


def read_settings(config_home):
    """The values of a settings file as tindrel writes it: a comment line,
    then key=value lines. Raises ValueError for any other shape."""
    with open(settings_file(config_home), "rb") as file:
        text = file.read().decode("utf-8")
    lines = text.split("\n")
    if not text.endswith("\n") or not lines[0].startswith("#"):
        raise ValueError(f"not a whole settings file: {text!r}")
    values = {}
    for line in lines[1:-1]:
        key, equals, value = line.partition("=")
        if not key or not equals or key.startswith("#"):
            raise ValueError(f"not a key=value line: {line!r}")
        values[key] = value
    return values


def first_start_values(first_start_settings, decimal_separator="."):
    """What a first start stores, as the first_start_settings tool prints it
    from the program's own table of settings."""
    lines = run(first_start_settings, decimal_separator).splitlines()
    return dict(line.split("=", 1) for line in lines)


def read_values(config_home):
    """The values tindrel reads from its settings file: every key=value line
    counts (bytes that are not UTF-8 stay escaped), other lines are skipped
    and a later line of a key wins."""
    with open(settings_file(config_home), "rb") as file:
        lines = file.read().decode("utf-8", errors="surrogateescape").split("\n")
    values = {}
    for line in lines:
        key, equals, value = line.removesuffix("\r").partition("=")
        if equals and not key.startswith("#"):
            values[key] = value
    return values


def visible_windows():
    """(id, name, is_dialog) of the visible windows that have a name."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                           capture_output=True, text=True, timeout=10).stdout.split()
    windows = []
    for window in found:
        try:
            name = run("xdotool", "getwindowname", window).rstrip("\n")
            kind = run("xprop", "-id", window, "_NET_WM_WINDOW_TYPE")
        except subprocess.CalledProcessError:
            continue  # gone meanwhile
        windows.append((window, name, "_NET_WM_WINDOW_TYPE_DIALOG" in kind))
    return windows


def xdotool_values(command, *arguments):
    """What an xdotool command prints with --shell, as {name: text}."""
    return dict(line.split("=") for line in run("xdotool", command, "--shell", *arguments).split())


def window_geometry(window):
    """xdotool's X, Y, WIDTH and HEIGHT of the window, as text."""
    return xdotool_values("getwindowgeometry", window)


class Tindrel:
    """One run of the program; stop() ends it if it is still running."""

    def __init__(self, program, config_home, extra_env=None, prefix=(), arguments=()):
        env = dict(os.environ, XDG_CONFIG_HOME=config_home, **(extra_env or {}))
        self.config_home = config_home
        self.process = subprocess.Popen([*prefix, program, *arguments], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.window = None

    def open_window(self, timeout=20, title=MAIN_TITLE):
        """Closes each message box that comes first (Return, as a user would)
        until the main window (of that title) shows; returns the boxes'
        captions in order."""
        captions = []
        closed = set()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"tindrel ended with {self.process.returncode}: "
                                   f"{self.process.stderr.read().decode(errors='replace')}")
            windows = visible_windows()
            boxes = [(window, name) for window, name, dialog in windows
                     if dialog and window not in closed]
            if boxes:
                window, name = boxes[0]
                captions.append(name)
                closed.add(window)
                run("xdotool", "windowfocus", "--sync", window, "key", "Return")
                continue
            main = [window for window, name, dialog in windows if not dialog and name == title]
            if main:
                self._use_window(main[0])
                return captions
            time.sleep(POLL_SECONDS)
        raise TimeoutError(f"no tindrel window within {timeout} s; boxes: {captions}")

    def boxes(self):
        """(id, caption) of the message boxes open now."""
        return [(window, name) for window, name, dialog in visible_windows() if dialog]

    def wait_for_box(self, timeout=10):
        """(id, caption) of the first message box that opens within the
        timeout; raises TimeoutError when none does."""
        return wait_for(self.boxes, timeout, "a message box")[0]

    def _use_window(self, window):
        self.window = window
        geometry = window_geometry(window)
        # The window converted twips by the screen's dots per inch; its
        # client size tells the factor.
        self.x_scale = int(geometry["WIDTH"]) / CLIENT_WIDTH
        self.y_scale = int(geometry["HEIGHT"]) / CLIENT_HEIGHT

    def point_of(self, rectangle):
        """The middle of the designed rectangle, in the window."""
        left, top, width, height = rectangle
        return round((left + width / 2) * self.x_scale), round((top + height / 2) * self.y_scale)

    def point_on_screen(self, rectangle):
        """The middle of the designed rectangle, on the screen."""
        x, y = self.point_of(rectangle)
        geometry = window_geometry(self.window)
        return int(geometry["X"]) + x, int(geometry["Y"]) + y

    def click(self, rectangle):
        x, y = self.point_of(rectangle)
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def select_all_in(self, rectangle):
        """Clicks the field and selects its text, so typing replaces it."""
        run("xdotool", "windowfocus", "--sync", self.window)
        self.click(rectangle)
        run("xdotool", "key", "ctrl+a")

    def cpu_seconds(self):
        """User plus system time so far, from /proc/PID/stat."""
        with open(f"/proc/{self.process.pid}/stat") as file:
            fields = file.read().rsplit(")", 1)[1].split()
        # utime and stime are fields 14 and 15; fields[0] here is field 3.
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def memory_kib(self, field):
        """A size from /proc/PID/status in KiB, e.g. VmHWM or VmRSS."""
        with open(f"/proc/{self.process.pid}/status") as file:
            for line in file:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise KeyError(field)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stderr.close()
