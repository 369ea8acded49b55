"""A systemd manager on a given bus, for the service manager's tests: the Manager calls the
backend makes (LoadUnit, GetUnit, StartUnit, StopUnit), unit objects with their load and active
states, and a test interface to add units and to see which unit names were asked for."""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.systemd1"
MANAGER_PATH = "/org/freedesktop/systemd1"
MANAGER = "org.freedesktop.systemd1.Manager"
UNIT = "org.freedesktop.systemd1.Unit"
PROPERTIES = "org.freedesktop.DBus.Properties"
TEST = "test.SystemdPeer"


class SystemdError(dbus.DBusException):
    def __init__(self, name, text):
        super().__init__(text, name=name)


def unit_path(unit):
    escaped = "".join(c if c.isalnum() else "_%02x" % ord(c) for c in unit)
    return MANAGER_PATH + "/unit/" + escaped


class Unit(dbus.service.Object):
    def __init__(self, bus, unit, load_state, active_state, refusal):
        super().__init__(bus, unit_path(unit))
        self.unit = unit
        self.load_state = load_state
        self.active_state = active_state
        self.refusal = refusal

    def properties(self):
        sub_state = {"active": "running", "inactive": "dead", "failed": "failed"}
        return {
            "Id": self.unit,
            "LoadState": self.load_state,
            "ActiveState": self.active_state,
            "SubState": sub_state.get(self.active_state, self.active_state),
        }

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface != UNIT or name not in self.properties():
            raise SystemdError("org.freedesktop.DBus.Error.UnknownProperty", "Unknown property")
        return dbus.String(self.properties()[name])

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties() if interface == UNIT else {}


class Manager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, MANAGER_PATH)
        self.bus = bus
        self.units = {}
        self.asked = []
        self.jobs = 0

    def unit(self, name, load):
        self.asked.append(name)
        if name not in self.units:
            if not load:
                raise SystemdError("org.freedesktop.systemd1.NoSuchUnit",
                                   "Unit %s not loaded." % name)
            self.units[name] = Unit(self.bus, name, "not-found", "inactive", "")
        return self.units[name]

    def job(self, name, active_state):
        unit = self.unit(name, True)
        if unit.refusal:
            raise SystemdError(unit.refusal, "Refused for " + name)
        if unit.load_state == "not-found":
            raise SystemdError("org.freedesktop.systemd1.NoSuchUnit", "Unit %s not found." % name)
        unit.active_state = active_state
        self.jobs += 1
        return dbus.ObjectPath("%s/job/%d" % (MANAGER_PATH, self.jobs))

    @dbus.service.method(MANAGER, in_signature="s", out_signature="o")
    def GetUnit(self, name):
        return self.unit(name, False).__dbus_object_path__

    @dbus.service.method(MANAGER, in_signature="s", out_signature="o")
    def LoadUnit(self, name):
        return self.unit(name, True).__dbus_object_path__

    @dbus.service.method(MANAGER, in_signature="ss", out_signature="o")
    def StartUnit(self, name, mode):
        return self.job(name, "active")

    @dbus.service.method(MANAGER, in_signature="ss", out_signature="o")
    def StopUnit(self, name, mode):
        return self.job(name, "inactive")

    # A unit with a file, in the given active state; a refusal is the D-Bus error that its
    # start and stop jobs fail with.
    @dbus.service.method(TEST, in_signature="sss")
    def AddUnit(self, name, active_state, refusal):
        if name in self.units:
            self.units[name].remove_from_connection()
        self.units[name] = Unit(self.bus, name, "loaded", active_state, refusal)

    @dbus.service.method(TEST, out_signature="as")
    def AskedUnits(self):
        return self.asked


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(sys.argv[1])
    manager = Manager(bus)
    bus.request_name(BUS_NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
