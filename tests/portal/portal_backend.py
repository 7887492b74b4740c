#!/usr/bin/python3
"""A remote-desktop portal backend for the tests: it serves
org.freedesktop.impl.portal.RemoteDesktop behind the real xdg-desktop-portal
and hands every key on to a remote-desktop session of the compositor
(mutter's org.gnome.Mutter.RemoteDesktop), so keys sent through the portal
change the session's real keyboard state.

It plays the user in the consent dialog: Start is granted while the file
named by $PORTAL_BACKEND_ANSWER is absent or reads "grant", refused
(response 1) while it reads "refuse", failed (response 2, as a portal
that cannot reach its desktop's compositor answers) while it reads "fail",
and left open, as a dialog the user has not answered yet, while it reads
"wait". Each request is written as one line to
the file named by $PORTAL_BACKEND_LOG, so a test can tell whether it was
asked again.

usage: portal_backend.py BUS_NAME   (run with $DBUS_SESSION_BUS_ADDRESS set)
"""

import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

IMPL = "org.freedesktop.impl.portal.RemoteDesktop"
SESSION_IMPL = "org.freedesktop.impl.portal.Session"
PROPERTIES = "org.freedesktop.DBus.Properties"
KEYBOARD = 1
GRANTED, REFUSED, FAILED = 0, 1, 2


def log(line):
    with open(os.environ["PORTAL_BACKEND_LOG"], "a") as file:
        file.write(line + "\n")


def user_answer():
    try:
        with open(os.environ.get("PORTAL_BACKEND_ANSWER", "")) as file:
            return file.read().strip()
    except OSError:
        return "grant"


class Session(dbus.service.Object):
    """One portal session; its compositor session starts at Start."""

    def __init__(self, bus, path, sessions):
        super().__init__(bus, path)
        self.bus, self.path, self.sessions = bus, path, sessions
        self.compositor = None

    def start_compositor_session(self):
        mutter = self.bus.get_object("org.gnome.Mutter.RemoteDesktop",
                                     "/org/gnome/Mutter/RemoteDesktop")
        path = mutter.CreateSession(dbus_interface="org.gnome.Mutter.RemoteDesktop")
        self.compositor = dbus.Interface(
            self.bus.get_object("org.gnome.Mutter.RemoteDesktop", path),
            "org.gnome.Mutter.RemoteDesktop.Session")
        self.compositor.Start()

    @dbus.service.method(SESSION_IMPL)
    def Close(self):
        log("Close")
        self.end()

    @dbus.service.signal(SESSION_IMPL, signature="a{sv}")
    def Closed(self, details):
        pass

    def end(self):
        if self.compositor is not None:
            try:
                self.compositor.Stop()
            except dbus.DBusException:
                pass
            self.compositor = None
        self.sessions.pop(self.path, None)
        self.remove_from_connection()


class RemoteDesktop(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.sessions = {}

    @dbus.service.method(IMPL, in_signature="oosa{sv}", out_signature="ua{sv}")
    def CreateSession(self, handle, session_handle, app_id, options):
        log("CreateSession")
        self.sessions[str(session_handle)] = Session(self.bus, session_handle, self.sessions)
        return GRANTED, {}

    @dbus.service.method(IMPL, in_signature="oosa{sv}", out_signature="ua{sv}")
    def SelectDevices(self, handle, session_handle, app_id, options):
        log(f"SelectDevices types={int(options.get('types', 0))}")
        return GRANTED, {}

    @dbus.service.method(IMPL, in_signature="oossa{sv}", out_signature="ua{sv}",
                         async_callbacks=("reply", "error"))
    def Start(self, handle, session_handle, app_id, parent_window, options, reply, error):
        if user_answer() == "wait":
            log("Start asks")

        def answer_when_the_user_does():
            answer = user_answer()
            if answer == "wait":
                return True  # ask again shortly
            log(f"Start {answer}")
            session = self.sessions.get(str(session_handle))
            if answer == "refuse" or session is None:
                reply(REFUSED, {})
            elif answer == "fail":
                reply(FAILED, {})
            else:
                session.start_compositor_session()
                reply(GRANTED, {"devices": dbus.UInt32(KEYBOARD)})
            return False
        if answer_when_the_user_does():
            GLib.timeout_add(50, answer_when_the_user_does)

    @dbus.service.method(IMPL, in_signature="oa{sv}iu")
    def NotifyKeyboardKeycode(self, session_handle, options, keycode, state):
        log(f"Key {keycode} {state}")
        session = self.sessions.get(str(session_handle))
        if session is not None and session.compositor is not None:
            session.compositor.NotifyKeyboardKeycode(dbus.UInt32(keycode), dbus.Boolean(state == 1))

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface != IMPL:
            return {}
        return {"AvailableDeviceTypes": dbus.UInt32(7), "version": dbus.UInt32(1)}


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(sys.argv[1], bus, do_not_queue=True)
    backend = RemoteDesktop(bus)
    log("ready")
    GLib.MainLoop().run()
    del name, backend


if __name__ == "__main__":
    main()
