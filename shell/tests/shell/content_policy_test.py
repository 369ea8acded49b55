"""The console's content policy in the real shell: no frame loads beside the console, neither of
another origin nor of its own (a frame written inline never gets that far: navigation_test), and
the console signs in against the stand-in club server, draws its dashboard and opens its push
channel, as the policy lets it talk to that server.

ctest runs this file in a network of its own (`unshare -n`): port 8001, which the console is built
to talk to, is then this test's alone.
"""

import unittest

from harness import ShellTestCase, serve_other_origin
from stand_in import bring_up_loopback, start_stand_in
from webdriver import start_driven_shell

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


def setUpModule():
    bring_up_loopback()


class ContentPolicyTest(ShellTestCase):
    def test_no_frame_runs_beside_the_console_which_signs_in_and_draws_the_dashboard(self):
        start_stand_in(self.processes, f"{self.output_dir}/club-server.log")
        foreign = serve_other_origin(self)
        session = start_driven_shell(self)

        # The start-up page finds the server healthy and goes on to sign-in by itself.
        session.wait_for("the sign-in form", "return !!document.getElementById('login_email')",
                         deadline=120)
        session.sign_in()
        session.wait_for(
            "the dashboard with the club's groups",
            "return location.pathname === '/' && [...document.querySelectorAll('.ant-card-head-title')]"
            ".some((title) => title.textContent.includes('VIP Zone'))", deadline=120)
        # The header's dot turns green once the push channel is open.
        session.wait_for("the push channel to open",
                         "return !!document.querySelector('.ant-layout-header .ant-badge-status-success')",
                         deadline=120)

        refused = session.run_async(FRAMES, foreign.origin + "/frame.html")
        # A refusal names only the origin of a frame from elsewhere.
        self.assertCountEqual(refused, [foreign.origin, "zuno://localhost/inner"])
        session.end()


if __name__ == "__main__":
    unittest.main()
