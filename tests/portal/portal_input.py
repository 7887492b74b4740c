"""A keyboard and pointer of the session's own, through its real
RemoteDesktop portal by a test program of its own, as a second user's
input: granted without a dialog where the desktop grants programs that are
not sandboxed (KDE Plasma 5.27). Its pointer is the compositor's, so a
click lands where the compositor has the pointer, on the window on top
there."""

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
REMOTE_DESKTOP = "org.freedesktop.portal.RemoteDesktop"
KEYBOARD, POINTER = 1, 2
KEY_ESCAPE, KEY_ENTER = 1, 28
BUTTON_LEFT = 0x110  # Linux input code


class PortalInput:
    def __init__(self, bus_address, timeout_s=20):
        self.bus = dbus.bus.BusConnection(bus_address, mainloop=DBusGMainLoop())
        self.portal = dbus.Interface(self.bus.get_object(PORTAL, PATH), REMOTE_DESKTOP)
        self.timeout_s = timeout_s
        self.tokens = 0
        session = self.request("CreateSession", [], {"session_handle_token": "tindreltest"})["session_handle"]
        self.session = dbus.ObjectPath(session)
        self.request("SelectDevices", [self.session], {"types": dbus.UInt32(KEYBOARD | POINTER)})
        self.request("Start", [self.session, ""], {})

    def request(self, method, arguments, options):
        """Calls the method and waits for its Request's Response; its results."""
        self.tokens += 1
        token = f"tindreltest{self.tokens}"
        sender = self.bus.get_unique_name()[1:].replace(".", "_")
        answer, loop = {}, GLib.MainLoop()

        def on_response(code, results):
            answer.update(code=int(code), results=results)
            loop.quit()
        match = self.bus.add_signal_receiver(on_response, "Response", "org.freedesktop.portal.Request", PORTAL,
                                             f"{PATH}/request/{sender}/{token}")
        getattr(self.portal, method)(*arguments, dict(options, handle_token=token))
        GLib.timeout_add(self.timeout_s * 1000, loop.quit)
        loop.run()
        match.remove()
        if answer.get("code") != 0:
            raise RuntimeError(f"{method} was not granted: {answer}")
        return answer["results"]

    def tap(self, key):
        for state in (1, 0):
            self.portal.NotifyKeyboardKeycode(self.session, {}, key, dbus.UInt32(state))

    def move_to(self, x, y):
        """The pointer to (x, y) on the screen: the portal moves it only by
        steps, so first far into the top left corner, where the compositor
        stops it, and from there."""
        self.move_by(-100000, -100000)
        self.move_by(x, y)

    def move_by(self, dx, dy):
        self.portal.NotifyPointerMotion(self.session, {}, dbus.Double(dx), dbus.Double(dy))

    def click(self):
        for state in (1, 0):
            self.portal.NotifyPointerButton(self.session, {}, BUTTON_LEFT, dbus.UInt32(state))

    def close(self):
        self.bus.close()
