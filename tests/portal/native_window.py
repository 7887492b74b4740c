"""The real tindrel as a native Wayland client of the headless desktop, and
a pointer and keyboard of the compositor's own to use it with. A native
window has no X window to find: the program's protocol log
(WAYLAND_DEBUG) tells where the pointer is on its window and which
windows it has open."""

import os
import re
import subprocess

import dbus

import tindrel_session as session
from waiting import wait_for

MUTTER_NAME = "org.gnome.Mutter.RemoteDesktop"
BUTTON_LEFT = 0x110  # Linux input code
KEY_ENTER = 28
KEY_LEFT_SHIFT = 42


class CompositorInput:
    """A pointer and a keyboard of the compositor's seat, from a
    RemoteDesktop session of mutter's that lives as long as this object's
    bus connection."""

    def __init__(self, bus_address):
        self.bus = dbus.bus.BusConnection(bus_address)
        desktop = self.bus.get_object(MUTTER_NAME, "/org/gnome/Mutter/RemoteDesktop")
        path = desktop.CreateSession(dbus_interface="org.gnome.Mutter.RemoteDesktop")
        self.session = dbus.Interface(self.bus.get_object(MUTTER_NAME, path),
                                      "org.gnome.Mutter.RemoteDesktop.Session")
        self.session.Start()

    def move(self, dx, dy):
        self.session.NotifyPointerMotionRelative(float(dx), float(dy))

    def click(self):
        self.session.NotifyPointerButton(BUTTON_LEFT, True)
        self.session.NotifyPointerButton(BUTTON_LEFT, False)

    def tap(self, key):
        self.session.NotifyKeyboardKeycode(key, True)
        self.session.NotifyKeyboardKeycode(key, False)

    def close(self):
        self.bus.close()  # which ends the session


POINTER = re.compile(r"wl_pointer@\d+\.(enter|motion|leave)\(([^)]*)\)")
TOPLEVEL_MADE = re.compile(r"-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
TOPLEVEL_GONE = re.compile(r"-> xdg_toplevel@(\d+)\.destroy\(\)")
FIRST_SURFACE = re.compile(r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@\d+, wl_surface@(\d+)\)")
KEYBOARD_FOCUS = re.compile(r"wl_keyboard@\d+\.(enter|leave)\(\d+, wl_surface@(\d+)")
TOPLEVEL_SIZE = re.compile(r"xdg_toplevel@(\d+)\.configure\((\d+), (\d+), ")


class NativeTindrel:
    """tindrel on Qt's wayland platform, its window without decorations so
    that its surface is its client area."""

    def __init__(self, program, desktop, config_home, extra_env=None):
        self.desktop = desktop
        self.log_path = os.path.join(config_home, "wayland.log")
        env = dict(desktop.env, XDG_CONFIG_HOME=config_home, XDG_STATE_HOME=config_home,
                   QT_QPA_PLATFORM="wayland", QT_WAYLAND_DISABLE_WINDOWDECORATION="1", WAYLAND_DEBUG="1",
                   **(extra_env or {}))
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=log)
        self.input = CompositorInput(desktop.env["DBUS_SESSION_BUS_ADDRESS"])

    def log(self):
        with open(self.log_path, errors="replace") as file:
            return file.read()

    def main_surface(self):
        match = FIRST_SURFACE.search(self.log())
        return match and match.group(1)

    def open_toplevels(self):
        """The program's windows open now, the main window first."""
        text = self.log()
        gone = set(TOPLEVEL_GONE.findall(text))
        return [toplevel for toplevel in TOPLEVEL_MADE.findall(text) if toplevel not in gone]

    def open_window(self):
        """Waits until the main window has its size; returns the size."""
        def sized():
            if self.process.poll() is not None:
                raise RuntimeError(f"tindrel ended with {self.process.returncode}")
            sizes = [(int(w), int(h)) for _, w, h in TOPLEVEL_SIZE.findall(self.log()) if int(w) > 0]
            return sizes and sizes[-1]
        width, height = wait_for(sized, 30, "the native window got no size")
        self.x_scale = width / session.CLIENT_WIDTH
        self.y_scale = height / session.CLIENT_HEIGHT

    def pointer_on_main_window(self):
        """(x, y) of the pointer on the main window, None when it is not there."""
        main, place = f"wl_surface@{self.main_surface()}", None
        for kind, arguments in POINTER.findall(self.log()):
            arguments = arguments.split(", ")
            if kind == "enter":
                place = arguments[2:] if arguments[1] == main else None
            elif kind == "motion" and place is not None:
                place = arguments[1:]
            elif kind == "leave":
                place = None
        return place and (round(float(place[0])), round(float(place[1])))

    def find_pointer(self):
        """Sweeps the pointer across the screen from its corner until it is
        on the main window."""
        self.input.move(-5000, -5000)
        for _ in range(40):
            place = self.pointer_on_main_window()
            if place:
                return place
            self.input.move(20, 15)
            try:
                return wait_for(self.pointer_on_main_window, 0.3, "")
            except TimeoutError:
                pass
        raise AssertionError("the pointer never reached the window")

    def click(self, rectangle):
        """Moves the pointer to the middle of the designed rectangle and
        clicks there, once the window has seen it arrive."""
        left, top, width, height = rectangle
        target = (round((left + width / 2) * self.x_scale), round((top + height / 2) * self.y_scale))
        for _ in range(5):
            x, y = self.pointer_on_main_window() or self.find_pointer()
            self.input.move(target[0] - x, target[1] - y)
            try:
                wait_for(lambda: self.pointer_on_main_window() == target, 3, "")
            except TimeoutError:
                continue  # moved elsewhere meanwhile: from where it is now
            self.input.click()
            return
        raise AssertionError(f"the pointer did not reach {target}")

    def keyboard_focus(self):
        """The program's surface that has the keyboard focus, or None."""
        focus = None
        for kind, surface in KEYBOARD_FOCUS.findall(self.log()):
            focus = surface if kind == "enter" else None
        return focus

    def answer_box(self):
        """Return, once a window other than the main one has the keyboard.
        The seat has no keyboard before the first key: a Shift brings it."""
        def box_has_focus():
            return self.keyboard_focus() not in (None, self.main_surface())
        if not box_has_focus():
            self.input.tap(KEY_LEFT_SHIFT)
            wait_for(box_has_focus, 10, "the box did not get the keyboard")
        self.input.tap(KEY_ENTER)

    def stop(self):
        if self.input.bus is not None:
            self.input.close()
            self.input.bus = None
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
