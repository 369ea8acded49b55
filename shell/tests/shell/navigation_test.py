"""The shell's window shows the console only: a plain link, a form posted elsewhere, a script's
`location.assign` and a `<meta http-equiv="refresh">` written into the page all leave the
window on the console and load nothing from the address they name; a plain web link the user
clicks goes to the desktop's browser, once. No frame is made beside the console: one written
inline never becomes a document and runs no script, not even the console's own.

ctest runs this file in a network of its own (`unshare -n`), where no club server answers: the
signed-out console stays on its start-up page.
"""

import unittest

from harness import ShellTestCase, serve_other_origin, wait_until
from stand_in import bring_up_loopback
from webdriver import driven_shell, start_driven_shell

# A plain link and a form that posts a secret, fixed above the console so that a real click
# reaches them.
PLACE = """
const foreign = arguments[0];
const box = document.createElement('div');
box.style = 'position:fixed;top:0;left:0;z-index:99999;background:#fff';
box.innerHTML = '<a id="plain" href="' + foreign + '/link">plain</a> ' +
  '<form id="form" method="post" action="' + foreign + '/form">' +
  '<input name="secret" value="s3cret"><button id="send" type="submit">send</button></form>';
document.body.appendChild(box);
window.zunoSameDocument = true;
"""

ASSIGN = "location.assign(arguments[0] + '/assign')"

REFRESH = """
const meta = document.createElement('meta');
meta.httpEquiv = 'refresh';
meta.content = '0;url=' + arguments[0] + '/refresh';
document.head.appendChild(meta);
"""

# After whatever the page did before (a navigation it started, a refresh it scheduled), the
# page asks the shell to open `address`: the shell has heard of the earlier navigation by the
# time this reaches the desktop's program.
SETTLE = """
const [address, done] = arguments;
setTimeout(() => window.__ZUNO_BRIDGE__.invoke('plugin:shell|open', {path: address}).then(done, done));
"""

# Inline frames that would boot the console's own entry script and run one of their own; the
# shell has decided on them once the page's next call reaches it. A frame's document that did
# load would show its markup, and its load would be reported.
FRAMES = """
const [address, done] = arguments;
window.__frameRan = [];
window.__frameLoaded = [];
const entry = document.querySelector('script[type=module][src]').getAttribute('src');
const markup = (name) => '<div id="root"></div><p>' + name + '</p>' +
  '<script type="module" src="' + entry + '"><\\/script>' +
  '<script type="module">top.__frameRan.push("' + name + '")<\\/script>';
const frame = (name, set) => {
  const f = document.createElement('iframe');
  f.addEventListener('load', () => window.__frameLoaded.push(name));
  set(f);
  document.body.appendChild(f);
};
frame('srcdoc', (f) => { f.srcdoc = markup('srcdoc'); });
frame('blank', (f) => { f.src = 'about:blank'; });
setTimeout(() => window.__ZUNO_BRIDGE__.invoke('plugin:shell|open', {path: address}).then(done, done));
"""

FRAME_STATE = """
return {ran: window.__frameRan, loaded: window.__frameLoaded,
        markup: [...document.querySelectorAll('iframe')].map((f) => f.contentDocument &&
          f.contentDocument.documentElement.outerHTML)};
"""


def setUpModule():
    bring_up_loopback()


class NavigationTest(ShellTestCase):
    def start(self, shell):
        session = start_driven_shell(self, shell)
        # A signed-out console settles on its start-up page.
        session.wait_for("the start-up page", "return location.pathname === '/startup'")
        return session

    def test_no_navigation_leaves_the_console_and_a_users_web_link_goes_to_the_browser(self):
        server = serve_other_origin(self)
        foreign = server.origin
        shell = driven_shell(self)
        opened = shell.record_opened_addresses(("http", "https"))
        session = self.start(shell)
        session.run_sync(PLACE, foreign)

        expected = []
        for case, attempt in (("link", lambda: session.click("#plain")),
                              ("form", lambda: session.click("#send")),
                              ("assign", lambda: session.run_sync(ASSIGN, foreign)),
                              ("refresh", lambda: session.run_sync(REFRESH, foreign))):
            attempt()
            if case == "link":
                expected.append(foreign + "/link")
                # Each address starts a recorder of its own, and a later one may write first.
                wait_until("the link to reach the browser", lambda: opened() == expected)
            sentinel = f"https://settled.invalid/{case}"
            session.run_async(SETTLE, sentinel)
            expected.append(sentinel)
            wait_until(f"the {case} to be settled", lambda: len(opened()) >= len(expected))
            self.assertEqual(opened(), expected, case)
            self.assertEqual(session.run_sync("return [location.href, window.zunoSameDocument]"),
                             ["zuno://localhost/startup", True], case)
        self.assertEqual(server.seen, [], "nothing was asked of the foreign server")

    def test_an_inline_frame_runs_no_script(self):
        shell = driven_shell(self)
        opened = shell.record_opened_addresses(("https",))
        session = self.start(shell)
        session.run_async(FRAMES, "https://settled.invalid/frames")
        wait_until("the frames to be decided", lambda: opened() == ["https://settled.invalid/frames"])
        # A frame's document that was let in commits a moment after the shell's answer: a few
        # more round trips to the page give it the time to show.
        for _ in range(5):
            state = session.run_sync(FRAME_STATE)
            self.assertEqual(state["ran"], [], state)
            self.assertFalse(any("<p>" in (markup or "") for markup in state["markup"]), state)


if __name__ == "__main__":
    unittest.main()
