"""The tray menu, driven through the menu that the tray icon exports over D-Bus.

Run under `dbus-run-session`: the shell and this test share that private session bus.
"""

import json
import os
import subprocess
import unittest

from harness import DEADLINE, ShellTestCase, wait_until
from x11_requests import request_close

MENU = ["Открыть ZUNO Club", "Статус сервисов...", "Проверить обновления", "DevTools (F12)",
        "Выход"]
# Properties that would make an item more than an enabled plain text entry.
NOT_PLAIN = {"type", "toggle-type", "toggle-state", "children-display", "icon-name", "icon-data",
             "shortcut", "visible"}


def busctl(*args):
    result = subprocess.run(["timeout", "30", "busctl", "--user", "--timeout=5", *args],
                            stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f"busctl {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout


def exported_menu(pid):
    """(bus name, object path) of the tray menu that the process `pid` exports, if any yet."""
    for entry in json.loads(busctl("--json=short", "list")):
        if entry.get("pid") != pid:
            continue
        try:
            paths = busctl("--list", "tree", entry["name"]).split()
        except AssertionError:
            continue
        menus = [p for p in paths if p.startswith("/org/ayatana/NotificationItem/") and
                 p.endswith("/Menu")]
        if menus:
            return entry["name"], menus[0]
    return None


def menu_items(name, path):
    """[(id, properties, children)] of the menu's top level, from GetLayout."""
    reply = json.loads(busctl("--json=short", "call", name, path, "com.canonical.dbusmenu",
                              "GetLayout", "--", "iias", "0", "-1", "0"))
    _revision, (_root, _props, children) = reply["data"]
    return [tuple(child["data"]) for child in children]


class TrayMenuTest(ShellTestCase):
    def test_tray_entries_open_the_hidden_window_and_quit_with_exit_code_0(self):
        if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            self.skipTest("needs a session bus: run under dbus-run-session")
        display = self.display()
        shell = self.shell(display, session_bus=True)
        primary = shell.start()
        window = shell.main_window()
        name, path = wait_until("the tray menu on the bus",
                                lambda: exported_menu(shell.the_process()))

        item_path = path.rsplit("/", 1)[0]
        title = json.loads(busctl("--json=short", "get-property", name, item_path,
                                  "org.kde.StatusNotifierItem", "Title"))
        self.assertEqual(title["data"], "ZUNO Club Server")

        items = menu_items(name, path)
        self.assertEqual([props["label"]["data"] for _id, props, _children in items], MENU)
        for item_id, props, children in items:
            with self.subTest(label=props["label"]["data"]):
                self.assertEqual(children, [])
                self.assertEqual(set(props) & NOT_PLAIN, set())
                self.assertTrue(props.get("enabled", {"data": True})["data"])

        ids = {props["label"]["data"]: item_id for item_id, props, _children in items}

        def click(label):
            busctl("call", name, path, "com.canonical.dbusmenu", "Event", "--", "isvu",
                   str(ids[label]), "clicked", "i", "0", "0")

        request_close(display.name, window.id)
        wait_until("the window to be hidden", lambda: not window.viewable())
        click("Открыть ZUNO Club")
        wait_until("the window to be shown again", window.viewable)

        click("Выход")
        self.assertEqual(primary.wait(DEADLINE), 0)
        wait_until("no shell process left", lambda: not shell.pids())


if __name__ == "__main__":
    unittest.main()
