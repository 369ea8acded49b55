"""The console's content policy in the real shell: no frame loads beside the console, neither of
another origin nor of its own (a frame written inline never gets that far: navigation_test), and
the console signs in against the stand-in club server, draws its dashboard and opens its push
channel, as the policy lets it talk to that server.

ctest runs this file in a network of its own (`unshare -n`): port 8001, which the console is built
to talk to, is then this test's alone.
"""

import threading
import unittest
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from harness import ShellTestCase, wait_until
from stand_in import bring_up_loopback, start_stand_in
from webdriver import start_driven_shell

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"

# Runs in the console's top document: a frame of another origin and one of the console's own.
# A refused frame is reported to the top document.
FRAMES = """
const [foreign, done] = arguments;
const refused = [];
const frame = (set) => { const f = document.createElement('iframe'); set(f); document.body.appendChild(f); return f; };
document.addEventListener('securitypolicyviolation', (e) => {
  if (e.effectiveDirective === 'frame-src') refused.push(e.blockedURI);
  if (refused.length === 2) done(refused);
});
frame((f) => { f.src = foreign; });
frame((f) => { f.src = '/inner'; });
"""


class ForeignPage(BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"<!doctype html><p>elsewhere</p>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def setUpModule():
    bring_up_loopback()


class ContentPolicyTest(ShellTestCase):
    def request(self, method, path, body=None):
        return self.driver.request(method, f"/session/{self.sid}{path}", body)

    def run_sync(self, script, *args):
        return self.request("POST", "/execute/sync", {"script": script, "args": list(args)})

    def element(self, css):
        return self.request("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]

    def test_no_frame_runs_beside_the_console_which_signs_in_and_draws_the_dashboard(self):
        start_stand_in(self)
        foreign = ThreadingHTTPServer(("127.0.0.1", 0), ForeignPage)
        threading.Thread(target=foreign.serve_forever, daemon=True).start()
        self.addCleanup(foreign.server_close)
        self.addCleanup(foreign.shutdown)
        self.driver, self.sid, _ = start_driven_shell(self)

        # The start-up page finds the server healthy and goes on to sign-in by itself.
        wait_until("the sign-in form", lambda: self.run_sync(
            "return !!document.getElementById('login_email')"), deadline=120)
        for css, text in (("#login_email", "admin@zuno.club"), ("#login_password", "ZunoAdmin2026")):
            self.request("POST", f"/element/{self.element(css)}/value", {"text": text})
        self.request("POST", f"/element/{self.element('button[type=submit]')}/click", {})
        wait_until("the dashboard with the club's groups", lambda: self.run_sync(
            "return location.pathname === '/' && [...document.querySelectorAll('.ant-card-head-title')]"
            ".some((title) => title.textContent.includes('VIP Zone'))"), deadline=120)
        # The header's dot turns green once the push channel is open.
        wait_until("the push channel to open", lambda: self.run_sync(
            "return !!document.querySelector('.ant-layout-header .ant-badge-status-success')"),
            deadline=120)

        foreign_origin = f"http://127.0.0.1:{foreign.server_port}"
        refused = self.request("POST", "/execute/async",
                               {"script": FRAMES, "args": [foreign_origin + "/frame.html"]})
        # A refusal names only the origin of a frame from elsewhere.
        self.assertCountEqual(refused, [foreign_origin, "zuno://localhost/inner"])
        self.request("DELETE", "")


if __name__ == "__main__":
    unittest.main()
