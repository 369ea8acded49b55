"""The page bridge in the real shell: the console's own top document reaches the shell (no frame
can be made beside it: content_policy_test); links that target a new browsing context open in
the desktop's program for them; the engine's dialogs and notifications are the shell's, and
refused.

Runs with the systemd peer as the system bus, so a service command that does run is seen there.
"""

import os
import unittest

import dbus

from harness import ShellTestCase, wait_until
from webdriver import driven_shell, start_driven_shell

# Runs in the console's top document: its own calls, and messages of odd shapes, all settled.
TOP_CALLS = """
const done = arguments[arguments.length - 1];
const bridge = window.__ZUNO_BRIDGE__;
const settle = (call) => call.then((value) => ({ok: true, value}), (error) => ({ok: false, error}));
const odd = [undefined, null, 7, 'text', [1, 2], {deep: {er: [{}]}}, 'x'.repeat(100000)];
Promise.all([
  settle(bridge.invoke('get_service_status', {serviceName: 'topsvc'})),
  settle(bridge.invoke('plugin:event|listen', {event: 'update-none', target: {kind: 'Any'}, handler: 1})),
  Promise.all(odd.map((value) => settle(bridge.invoke(value, value)))),
  settle(bridge.invoke('get_service_status', {serviceName: 'topsvc', fn: () => 1})),
  settle(bridge.invoke('get_service_status', {serviceName: 'no\\0such'})),
  settle(bridge.invoke(arguments[0], {})),
]).then(done);
"""
# A command name that no C string or plain script literal carries whole.
ODD_NAME = "a\0b \"q\" 's' \\ é Сервис 🎮\n\u0085end"

DIALOGS = """
const done = arguments[arguments.length - 1];
const settle = (call) => call.then((value) => ({ok: true, value}), (error) => ({ok: false, error}));
alert('x');
const shown = new Notification('x', {body: 'y'});
const notified = new Promise((resolve) => { shown.onerror = (event) => resolve(event.message); });
Promise.all([settle(confirm('sure?')), settle(Notification.requestPermission()), notified])
  .then((outcomes) => done([...outcomes, Notification.permission]));
"""

# Anchors of every kind, fixed above the console so that a real click reaches them.
LINKS = """
const box = document.createElement('div');
box.style = 'position:fixed;top:0;left:0;z-index:99999;background:#fff';
for (const [id, href] of arguments[0]) {
  const a = document.createElement('a');
  a.id = id; a.href = href; a.target = '_blank';
  a.innerHTML = '<span id="' + id + '-inner">' + id + '</span> ';
  box.appendChild(a);
}
document.body.appendChild(box);
"""


def systemd_peer(method, *args):
    """Calls the systemd peer's test interface."""
    bus = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
    try:
        peer = bus.get_object("org.freedesktop.systemd1", "/org/freedesktop/systemd1")
        return peer.get_dbus_method(method, "test.SystemdPeer")(*args)
    finally:
        bus.close()


def asked_units():
    """The unit names the systemd peer was asked about so far."""
    return [str(name) for name in systemd_peer("AskedUnits")]


class PageBridgeTest(ShellTestCase):
    def start(self, shell=None):
        session = start_driven_shell(self, shell)
        session.wait_for_console()
        return session

    def test_the_consoles_top_document_reaches_the_shell(self):
        systemd_peer("AddUnit", "topsvc.service", "active", "")
        session = self.start()

        own, listened, odd, uncloneable, with_nul, odd_name = session.run_async(TOP_CALLS, ODD_NAME)
        self.assertTrue(own["ok"], own)
        self.assertEqual(own["value"], {"name": "topsvc", "display_name": "topsvc",
                                        "status": "Running", "running": True})
        self.assertIn("topsvc.service", asked_units())
        self.assertTrue(listened["ok"], listened)
        self.assertEqual(len(odd), 7)
        for outcome in odd:
            self.assertFalse(outcome["ok"], outcome)
            self.assertIsInstance(outcome["error"], str)
        self.assertFalse(uncloneable["ok"], uncloneable)
        # A rejection's text reaches the page whole, as the shell wrote it.
        self.assertFalse(with_nul["ok"], with_nul)
        self.assertTrue(with_nul["error"].startswith("Failed to open service 'no\0such': "), with_nul)
        self.assertEqual(odd_name, {"ok": False, "error": f"Command {ODD_NAME} not found"})

    def test_links_that_open_a_new_context_go_to_the_desktops_program(self):
        # The shell's user gets a recording program as the default for every scheme a link uses.
        shell = driven_shell(self)
        opened = shell.record_opened_addresses()
        session = self.start(shell)

        session.run_sync(LINKS, [
            ["web", "https://zuno.club/a?b=1"], ["mail", "mailto:desk@zuno.club"],
            ["phone", "tel:+77001234567"], ["file", "file:///etc/passwd"],
            ["script", "javascript:document.title='ran'"], ["last", "http://zuno.club/last"]])
        # A signed-out console settles on its start-up page; the document must stay that one.
        session.wait_for("the start-up page", "return location.pathname === '/startup'")
        session.run_sync("window.zunoSameDocument = true")
        expected = []
        for link, address in (("web-inner", "https://zuno.club/a?b=1"),
                              ("mail", "mailto:desk@zuno.club"), ("phone", "tel:+77001234567")):
            session.click(f"#{link}")
            expected.append(address)
            wait_until(f"{address} to reach the opener", lambda: opened() == expected)
        session.click("#file")
        session.click("#script")
        session.click("#last")
        expected.append("http://zuno.club/last")
        wait_until("the last link to reach the opener", lambda: len(opened()) >= len(expected))
        self.assertEqual(opened(), expected)
        self.assertEqual(session.run_sync("return [location.pathname, document.title, window.zunoSameDocument]"),
                         ["/startup", "ZUNO Club", True])
        refused = session.run_async(
            "const done = arguments[0]; window.__ZUNO_BRIDGE__.invoke('plugin:shell|open',"
            " {path: 'file:///etc/passwd'}).then(done, (e) => done('refused: ' + e));")
        self.assertEqual(refused, "refused: Refusing to open 'file:///etc/passwd': only http, "
                                  "https, mailto and tel addresses are opened")

        # The about tab's links, signed in.
        session.sign_in_with_token()
        session.navigate("zuno://localhost/settings")
        session.wait_for("the about tab", "return [...document.querySelectorAll('[role=tab]')]"
                         ".some((t) => t.textContent.trim() === 'О программе')")
        session.click("//*[@role='tab'][normalize-space()='О программе']", using="xpath")
        for label, address in (("Официальный сайт", "https://zuno.club/"),
                               ("Документация", "https://docs.zuno.club/"),
                               ("Поддержка в Telegram", "https://t.me/zuno_club_support")):
            session.click(label, using="link text")
            expected.append(address)
            wait_until(f"{label} to reach the opener", lambda: opened() == expected)
        self.assertEqual(session.run_sync("return location.pathname"), "/settings")

    def test_the_engines_dialogs_and_notifications_are_refused(self):
        session = self.start()
        confirmed, permission, notified, state = session.run_async(DIALOGS)
        self.assertEqual(confirmed, {"ok": False,
                                     "error": "Command plugin:dialog|confirm not allowed by ACL"})
        self.assertEqual(permission, {"ok": False, "error": "Command "
                                      "plugin:notification|request_permission not allowed by ACL"})
        self.assertEqual(notified, "Command plugin:notification|notify not allowed by ACL")
        self.assertEqual(state, "default")
        status, _ = session.status("GET", "/alert/text")
        self.assertEqual(status, 404, "no alert is open")


if __name__ == "__main__":
    unittest.main()
