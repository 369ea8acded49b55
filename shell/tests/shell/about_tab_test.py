"""The settings page's about tab in the real shell, against the local HTTPS release server of the
update tests: its check button asks the shell for a check and shows the real outcome, and a
check from the tray shows its outcome there the same way.

The shell's own check 5 s after start is the server's first request for the manifest; each test
waits for its outcome, so that its own check is the second request, which the server holds until
the test puts the manifest for it there. Runs under `dbus-run-session`: the tray's item is
clicked over the session bus.
"""

import os
import re
import unittest

from harness import wait_until
from tray_test import busctl, exported_menu, menu_items
from update_test import NEW, UpdateTestCase

UP_TO_DATE = "У вас установлена последняя версия"
CHECK_ITEM = "Проверить обновления"

# Keeps every toast the page shows, as toasts leave by themselves after a few seconds.
RECORD_TOASTS = """
window.zunoToasts = [];
new MutationObserver(() => {
  for (const notice of document.querySelectorAll('.ant-message-notice:not([data-seen])')) {
    notice.dataset.seen = '1';
    window.zunoToasts.push(notice.textContent);
  }
}).observe(document.body, {childList: true, subtree: true});
"""

# The updates card and the update dialog as the page shows them now.
UPDATES = """
const card = [...document.querySelectorAll('.ant-card')]
  .find((c) => c.querySelector('.ant-card-head-title')?.textContent.includes('Обновления'));
const button = card && [...card.querySelectorAll('button')].pop();
const dialog = document.querySelector('.ant-modal-content');
return {
  toasts: window.zunoToasts,
  text: card ? card.textContent : '',
  errors: card ? [...card.querySelectorAll('.ant-alert-error')].map((a) => a.textContent) : [],
  button: button ? {text: button.textContent.trim(), disabled: button.disabled,
                    busy: button.classList.contains('ant-btn-loading')} : null,
  dialog: dialog ? dialog.textContent : null,
};
"""


def up_to_date_shown(shown):
    """The toast and the card's idle state of a check that found nothing newer (separate draws)."""
    return UP_TO_DATE in shown["toasts"] and not shown["button"]["busy"]


def failure_shown(shown):
    """The alert and the toast of a failure are both there (they may come in separate draws)."""
    return shown["errors"] and any(t.startswith("Ошибка обновления: ") for t in shown["toasts"])


class AboutTabTest(UpdateTestCase):
    def open_about_tab(self, session_bus=False):
        """The signed-in console's about tab, with the button usable; gives the shell."""
        shell, _ = self.start_driven(session_bus=session_bus)
        page = self.session
        page.sign_in_with_token()
        page.navigate("zuno://localhost/settings")
        page.wait_for("the settings page", "return [...document.querySelectorAll('[role=tab]')]"
                      ".some((t) => t.textContent.trim() === 'О программе')")
        page.run_sync(RECORD_TOASTS)
        page.click("//*[@role='tab'][normalize-space()='О программе']", "xpath")
        wait_until("the check button", lambda: (self.updates()["button"] or {}).get("disabled") is False)
        self.assertIn("Linux (Desktop)", page.run_sync("return document.body.textContent"))
        return shell

    def updates(self):
        return self.session.run_sync(UPDATES)

    def press_check(self, held=True):
        """Presses the check button; while the server holds the check, it shows it is busy."""
        self.session.click("//button[normalize-space()='Проверить обновления']", "xpath")
        if held:
            shown = self.outcome("the button to be busy", lambda s: s["button"]["busy"])
            self.assertEqual(shown["button"]["text"], "Проверка обновлений...")
            # Whatever was shown before this check (the shell's own outcome) is not its outcome.
            self.session.run_sync("window.zunoToasts.length = 0")

    def outcome(self, what, holds):
        """The updates card once it `holds`."""
        def probe():
            shown = self.updates()
            return shown if holds(shown) else None
        return wait_until(what, probe, 180)

    def the_shells_message(self, shell):
        # The log line is the message, then the error's kind and where it was made.
        found = wait_until("the check's failure line", lambda: re.search(
            r"^Update check failed: (.*) \([^()\n]*\.cpp:\d+\)$", shell.log(), re.M))
        return found.group(1)

    def open_after_the_shells_own_check(self, session_bus=False):
        """The about tab, once the shell's own check has found nothing newer; gives the shell."""
        self.server.put("club/latest.json.1", self.manifest("0.3.1"))
        shell = self.open_about_tab(session_bus)
        wait_until("the shell's own check", lambda: "No updates available\n" in shell.log(), 180)
        self.session.run_sync("window.zunoToasts.length = 0")
        return shell

    def test_the_button_shows_the_real_outcome_up_to_date_then_unreachable(self):
        shell = self.open_after_the_shells_own_check()
        self.press_check()
        self.server.put("club/latest.json.2", self.manifest("0.3.1"))
        shown = self.outcome("nothing newer", up_to_date_shown)
        self.assertEqual(shown["errors"], [])
        self.assertIn(UP_TO_DATE, shown["text"])
        self.assertEqual(shell.log().count("No updates available\n"), 2)

        self.server.stop()
        self.session.run_sync("window.zunoToasts.length = 0")
        self.press_check(held=False)
        shown = self.outcome("the failure", failure_shown)
        message = self.the_shells_message(shell)
        self.assertEqual(shown["errors"], [message])
        self.assertIn(f"Ошибка обновления: {message}", shown["toasts"])
        self.assertNotIn(UP_TO_DATE, shown["toasts"])
        self.assertNotIn(UP_TO_DATE, shown["text"], "no success beside the failure")
        self.assertFalse(shown["button"]["busy"])

    def test_the_button_finds_a_newer_release_and_the_dialog_opens(self):
        self.open_after_the_shells_own_check()
        self.press_check()
        # A signature that is no signature: the run ends before anything is installed.
        self.server.put("club/latest.json.2", self.manifest(
            NEW, self.package(self.recorder()), "bm90IGEgc2lnbmF0dXJl"))
        shown = self.outcome("the update dialog", lambda s: s["dialog"])
        self.assertIn("Доступно обновление", shown["dialog"])
        self.assertIn(f"ZUNO Club v{NEW}", shown["dialog"])
        self.assertIn(f"Доступна новая версия: v{NEW}", shown["text"])
        self.assertNotIn(UP_TO_DATE, shown["toasts"])

    def test_a_check_from_the_tray_shows_its_outcome_in_the_open_tab(self):
        if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            self.skipTest("needs a session bus: run under dbus-run-session")
        shell = self.open_after_the_shells_own_check(session_bus=True)
        name, path = wait_until("the tray menu on the bus",
                                lambda: exported_menu(shell.the_process()))
        ids = {props["label"]["data"]: item_id for item_id, props, _ in menu_items(name, path)}

        def choose_check():
            self.session.run_sync("window.zunoToasts.length = 0")
            busctl("call", name, path, "com.canonical.dbusmenu", "Event", "--", "isvu",
                   str(ids[CHECK_ITEM]), "clicked", "i", "0", "0")

        self.server.put("club/latest.json.2", self.manifest("0.3.1"))
        choose_check()
        shown = self.outcome("nothing newer", up_to_date_shown)
        self.assertIn(UP_TO_DATE, shown["text"])

        self.server.stop()
        choose_check()
        shown = self.outcome("the failure", failure_shown)
        self.assertEqual(shown["errors"], [self.the_shells_message(shell)])
        self.assertNotIn(UP_TO_DATE, shown["toasts"])
        self.assertNotIn(UP_TO_DATE, shown["text"])

if __name__ == "__main__":
    unittest.main()
