#!/usr/bin/python3
"""A stand-in for the portal front end (org.freedesktop.portal.Desktop) of
any interface version, for what the real one of this machine (version 1)
cannot show: persistent grants (version 2) and a portal without remote
desktop (version 0). It grants every request at once, answers each through
its Request object's Response signal, and writes each call as one line to
the file named by $PORTAL_FRONT_END_LOG.

usage: portal_front_end.py VERSION   (run with $DBUS_SESSION_BUS_ADDRESS set)
"""

import os
import sys

import dbus
import dbus.lowlevel
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

REMOTE_DESKTOP = "org.freedesktop.portal.RemoteDesktop"
PATH = "/org/freedesktop/portal/desktop"
VERSION = int(sys.argv[1])


def log(line):
    with open(os.environ["PORTAL_FRONT_END_LOG"], "a") as file:
        file.write(line + "\n")


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.grants = 0

    def answer(self, sender, options, results):
        """The request's handle; its Response follows once the call returned."""
        token = str(options["handle_token"])
        handle = f"{PATH}/request/{sender[1:].replace('.', '_')}/{token}"

        def respond():
            signal = dbus.lowlevel.SignalMessage(handle, "org.freedesktop.portal.Request", "Response")
            signal.append(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"), signature="ua{sv}")
            self.bus.send_message(signal)
        GLib.idle_add(respond)
        return dbus.ObjectPath(handle)

    @dbus.service.method(REMOTE_DESKTOP, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender):
        log("CreateSession")
        session = f"{PATH}/session/{sender[1:].replace('.', '_')}/{options['session_handle_token']}"
        # Portals give it as a string; as an object path it must do as well.
        handle = dbus.ObjectPath(session) if VERSION >= 2 else dbus.String(session)
        return self.answer(sender, options, {"session_handle": handle})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, session, options, sender):
        log(f"SelectDevices types={int(options.get('types', 0))} "
            f"persist_mode={int(options['persist_mode']) if 'persist_mode' in options else 'none'} "
            f"restore_token={options.get('restore_token', 'none')}")
        return self.answer(sender, options, {})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent_window, options, sender):
        log("Start")
        self.grants += 1
        results = {"devices": dbus.UInt32(1)}
        if VERSION >= 2:
            results.update(restore_token=f"grant-{self.grants}", persist_mode=dbus.UInt32(2))
        return self.answer(sender, options, results)

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}iu")
    def NotifyKeyboardKeycode(self, session, options, keycode, state):
        log(f"Key {keycode} {state}")

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface != REMOTE_DESKTOP or VERSION == 0:
            raise dbus.DBusException("No such interface", name="org.freedesktop.DBus.Error.InvalidArgs")
        return {"AvailableDeviceTypes": dbus.UInt32(7), "version": dbus.UInt32(VERSION)}[name]


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True)
    portal = Portal(bus)
    GLib.MainLoop().run()
    del name, portal


if __name__ == "__main__":
    main()
