"""WebKit's WebDriver drives the real program (its automation build) and reads the page."""

import unittest

from harness import ShellTestCase, wait_until
from webdriver import open_session, start_driven_shell


# Runs in the page: what the console loaded from the embedded table. Its module scripts ran, so
# they came with a script type and the origin's permission; the page's policy refuses a fetch of
# the console's own files, which only the club server may be asked for.
PAGE_REPORT = """
const done = arguments[arguments.length - 1];
// The scheme's loads leave no resource-timing entries: read what the page refers to instead.
const names = [...document.querySelectorAll('script[src], link[href]')]
  .map(e => new URL(e.src || e.href).pathname);
const css = [...document.styleSheets].find(s => s.href && s.href.includes('/assets/css/index-'));
const policy = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
fetch(location.pathname).then(() => 'answered', (e) => 'refused: ' + e).then((ownFetch) => done({
  path: location.pathname,
  mounted: document.getElementById('root').childElementCount > 0,
  resources: names,
  cssRules: css ? css.cssRules.length : 0,
  policy: policy && policy.content,
  ownFetch,
}));
"""


# Runs in the page: three commands over the bridge, each settled as {ok, value} or {ok, error}.
BRIDGE_CALLS = """
const done = arguments[arguments.length - 1];
const bridge = window.__ZUNO_BRIDGE__;
const settle = (call) => call.then((value) => ({ok: true, value}), (error) => ({ok: false, error}));
Promise.all([
  settle(bridge.invoke('get_all_services_status', {})),
  settle(bridge.invoke('nope', {})),
  settle(bridge.invoke('plugin:dialog|message', {message: 'hello'})),
]).then(done);
"""


# Runs in the page: whether it sees the bridge or the shell's message channel at all.
REACHES_THE_SHELL = """
const handlers = window.webkit && window.webkit.messageHandlers;
return {bridge: '__ZUNO_BRIDGE__' in window, channel: !!(handlers && handlers.zuno)};
"""


def end_and_wait(session):
    session.end()
    wait_until("the driven program to end", lambda: not session.shell.pids())


class WebDriverTest(ShellTestCase):
    def test_the_console_loads_from_the_table_also_on_a_deep_link(self):
        session = start_driven_shell(self)

        last = {}

        def settled():
            # The console may still be loading or routing; a report cut short counts as not yet.
            try:
                last.update(session.run_async(PAGE_REPORT))
            except AssertionError:
                return False
            return last.get("mounted")

        for url in ("zuno://localhost/", "zuno://localhost/stations"):
            session.navigate(url)
            last.clear()
            # The page comes up on any path, then routes a signed-out user to its public pages.
            try:
                wait_until(f"the console to mount at {url}", settled)
            except AssertionError as e:
                raise AssertionError(f"{e}; the page's last report: {last}") from None
            r = last
            self.assertTrue(any(n.startswith("/assets/css/index-") for n in r["resources"]), r)
            self.assertTrue(any(n.startswith("/assets/js/react-vendor-") for n in r["resources"]), r)
            self.assertGreater(r["cssRules"], 0, "the stylesheet loaded")
            self.assertIn("connect-src http://127.0.0.1:8001 ws://127.0.0.1:8001;", r["policy"])
            self.assertTrue(r["ownFetch"].startswith("refused: "), r["ownFetch"])
        end_and_wait(session)

    def test_local_storage_survives_a_restart(self):
        session = start_driven_shell(self)
        session.run_sync("localStorage.setItem('zuno-test', 'kept'); return 1")
        end_and_wait(session)

        session = open_session(session.driver, session.shell)
        self.assertEqual(session.run_sync("return localStorage.getItem('zuno-test')"), "kept")
        session.end()

    def test_the_page_calls_the_shell_over_the_bridge(self):
        session = start_driven_shell(self)
        services, unknown, refused = session.run_async(BRIDGE_CALLS)

        self.assertTrue(services["ok"], services)
        rows = services["value"]
        self.assertEqual([r["name"] for r in rows],
                         ["ZUNOClubPostgreSQL", "ZUNOClubAPI", "ZUNOClubWeb"])
        for row in rows:
            self.assertEqual(row["display_name"], row["name"])
            self.assertIsInstance(row["running"], bool)
            # The club server is not installed here: each row is one of failure.
            if row["status"].startswith("Error: "):
                self.assertFalse(row["running"], row)
        self.assertEqual(unknown, {"ok": False, "error": "Command nope not found"})
        self.assertEqual(refused, {"ok": False,
                                   "error": "Command plugin:dialog|message not allowed by ACL"})

        # The console's page has the bridge but never the shell's message channel itself; a page
        # from elsewhere never comes into the window (navigation_test).
        self.assertEqual(session.run_sync(REACHES_THE_SHELL), {"bridge": True, "channel": False})
        end_and_wait(session)

    def test_a_session_reads_the_page_and_ends(self):
        session = start_driven_shell(self)
        self.assertEqual(session.request("GET", "/title"), "ZUNO Club")
        # The console opens at its root and goes on to its start-up page as soon as it runs.
        wait_until("the start-up page",
                   lambda: session.request("GET", "/url") == "zuno://localhost/startup")
        self.assertEqual(session.run_sync("return location.origin"), "zuno://localhost")
        end_and_wait(session)

if __name__ == "__main__":
    unittest.main()
