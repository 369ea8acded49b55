"""The tray's "Статус сервисов..." in the real shell: the window comes forward and the console
shows the club services' states over the page that was open, with the start action.

Runs under `dbus-run-session` (the tray's menu is clicked over the session bus) with the systemd
peer as the system bus (the states the shell reports are the peer's units).
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import ShellTestCase, program, save_png, wait_until
from page_bridge_test import asked_units, systemd_peer
from tray_test import busctl, exported_menu, menu_items
from webdriver import start_driven_shell
from x11_requests import request_close

SERVICES_ITEM = "Статус сервисов..."
# As the systemd peer is set up: the API service is stopped.
ROWS = [["ZUNOClubPostgreSQL", "Запущен"], ["ZUNOClubAPI", "Остановлен"], ["ZUNOClubWeb", "Запущен"]]
DIALOG = "//div[contains(@class,'ant-modal-content')]"

# The dialog's title and rows once it has finished opening (its zoom classes are gone; the zoom
# may begin a while after the dialog is mounted) and its colours have settled; null until then.
SHOWN_DIALOG = """
const content = document.querySelector('.ant-modal-content');
const modal = content && content.closest('.ant-modal');
if (!modal || modal.closest('.ant-modal-wrap').style.display === 'none' ||
    /zoom/.test(modal.className) || modal.getAnimations({subtree: true}).length > 0)
  return null;
return {
  title: modal.querySelector('.ant-modal-title').textContent,
  rows: [...modal.querySelectorAll('li')].map((row) =>
    [row.querySelector('span > span:last-child').textContent, row.querySelector('.ant-tag').textContent]),
  buttons: [...modal.querySelectorAll('button')].map((button) => button.textContent.trim()).filter(Boolean),
  busy: modal.textContent.includes('Проверка сервисов...'),
};
"""


def differing_pixels(first, second):
    """How many pixels of two pictures of the same size differ by more than a few per cent."""
    result = subprocess.run(["timeout", "60", "/usr/bin/compare", "-metric", "AE", "-fuzz", "5%",
                             first, second, "null:"], capture_output=True, text=True)
    if result.returncode > 1:
        raise AssertionError(f"compare failed: {result.stderr}")
    return float(result.stderr.split()[0])


class TrayServicesTest(ShellTestCase):
    def settled_dialog(self, what, holds=lambda dialog: True):
        """The dialog once it is fully shown, no longer reading or starting, and `holds`."""
        def probe():
            dialog = self.session.run_sync(SHOWN_DIALOG)
            return dialog if dialog and not dialog["busy"] and holds(dialog) else None
        return wait_until(what, probe)

    def screenshot(self, window, name):
        """Saves the window's picture once it shows what the page has drawn: the screen's copy of
        a web view can lag behind the page."""
        with tempfile.TemporaryDirectory() as folder:
            page, shown = os.path.join(folder, "page.png"), os.path.join(folder, "shown.png")

            def on_screen():
                with open(page, "wb") as f:
                    f.write(self.session.screenshot())
                save_png(self.screen.capture(window.id), shown)
                return differing_pixels(shown, page) < 0.01 * 1200 * 800
            wait_until(f"the window to show what its page has drawn ({name})", on_screen)
            shutil.move(shown, os.path.join(self.output_dir, name))

    def test_the_item_shows_the_service_states_over_the_open_page(self):
        if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            self.skipTest("needs a session bus: run under dbus-run-session")
        for unit, state in (("ZUNOClubPostgreSQL", "active"), ("ZUNOClubAPI", "inactive"),
                            ("ZUNOClubWeb", "active")):
            systemd_peer("AddUnit", f"{unit}.service", state, "")
        self.screen = self.display()
        shell = self.shell(self.screen, binary=program("ZUNO_CLUB_AUTOMATION"), session_bus=True)
        self.session = session = start_driven_shell(self, shell)
        window = shell.main_window()

        name, path = wait_until("the tray menu on the bus",
                                lambda: exported_menu(shell.the_process()))
        ids = {props["label"]["data"]: item_id for item_id, props, _ in menu_items(name, path)}

        def choose_services():
            busctl("call", name, path, "com.canonical.dbusmenu", "Event", "--", "isvu",
                   str(ids[SERVICES_ITEM]), "clicked", "i", "0", "0")

        # Signed out: over the start-up page. Chosen once, as soon as the menu is there, which is
        # most often before the console has mounted and subscribed: the shell keeps the request
        # until the page listens.
        choose_services()
        shown = self.settled_dialog("the services' states over the start-up page")
        self.assertEqual(shown["title"], "Статус сервисов")
        self.assertEqual(shown["rows"], ROWS)
        session.wait_for("the start-up page", "return location.pathname === '/startup'")
        self.screenshot(window, "services-over-startup.png")

        # Signed in, on a page of the frame.
        session.sign_in_with_token()
        session.navigate("zuno://localhost/settings")
        about_tab = ("return [...document.querySelectorAll('[role=tab]')]"
                     ".some((t) => t.textContent.trim() === 'О программе')")
        choose_services()
        shown = self.settled_dialog("the services' states")
        self.assertEqual(shown["title"], "Статус сервисов")
        self.assertEqual(shown["rows"], ROWS)
        self.assertEqual(shown["buttons"], ["Запустить сервисы"])
        self.assertEqual(session.run_sync("return location.pathname"), "/settings")
        self.screenshot(window, "services-over-settings.png")

        # Closing returns to the page as it was.
        session.click(f"{DIALOG}//button[@aria-label='Close']", using="xpath")
        session.wait_for("the dialog to close", "const wrap = document.querySelector('.ant-modal-wrap');"
                         "return !wrap || wrap.style.display === 'none'")
        self.assertEqual(session.run_sync("return location.pathname"), "/settings")
        self.assertTrue(session.run_sync(about_tab))

        # A hidden window brought forward by the item shows the services at once.
        request_close(self.screen.name, window.id)
        wait_until("the window to be hidden", lambda: not window.viewable())
        choose_services()
        wait_until("the window to be shown again", window.viewable)
        shown = self.settled_dialog("the services' states again")
        self.assertEqual(shown["rows"], ROWS)

        # The start action starts the three in order and shows the states that follow.
        asked_before = len(asked_units())
        session.click(f"{DIALOG}//button[normalize-space()='Запустить сервисы']", using="xpath")
        shown = self.settled_dialog("every service running", lambda dialog: dialog["rows"] and all(
            tag == "Запущен" for _, tag in dialog["rows"]))
        self.assertEqual(shown["buttons"], [])
        started = [unit for unit in asked_units()[asked_before:] if unit.startswith("ZUNOClub")]
        self.assertEqual(list(dict.fromkeys(started)),
                         ["ZUNOClubPostgreSQL.service", "ZUNOClubAPI.service",
                          "ZUNOClubWeb.service"])
        self.screenshot(window, "services-started.png")


if __name__ == "__main__":
    unittest.main()
