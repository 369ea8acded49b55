"""What a new user meets first: the start-up page and the demo run of scripts/run.

ctest runs this file in a network of its own (`unshare -n`): port 8001, which the console is built
to talk to, is then this test's alone, and no club server answers unless the run starts one.
"""

import os
import re
import signal
import socket
import subprocess
import unittest

from harness import (DEADLINE, ShellTestCase, answers_health, capture, loopback_up, save_png,
                     wait_until)
from screenshots import (Picture, emoji_in_colour, glyph_drawn, logo_glyph, logo_tile,
                         shows_neon_button)

REPO = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
RUN_DEMO = os.path.join(REPO, "scripts", "run-demo")

# The system's fonts less the colour emoji font: what the machine had before the run installed it.
FONTS_WITHOUT_COLOUR_EMOJI = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern>
    <patelt name="family"><string>Noto Color Emoji</string></patelt>
  </pattern></rejectfont></selectfont>
</fontconfig>
"""


def setUpModule():
    loopback_up()


def demo_accounts():
    """(e-mail, password, role) of each account in the stand-in's README table."""
    with open(os.path.join(REPO, "tools", "club-server", "README.md"), encoding="utf-8") as f:
        rows = re.findall(r"^\| (\S+@\S+) \| (\S+) \| \S+ \| (\S+) \|", f.read(), re.M)
    if not rows:
        raise AssertionError("no demo accounts found in the stand-in's README")
    return rows


class FirstRunTest(ShellTestCase):
    def settled_logo(self, what, take_picture, png_name, ready=lambda picture: True):
        """The first picture with the logo tile and its glyph that is `ready`, and the glyph."""
        last = {}

        def probe():
            last["ppm"] = take_picture()
            picture = Picture(last["ppm"])
            tile = logo_tile(picture)
            glyph = logo_glyph(picture, tile) if tile else None
            return (picture, glyph) if glyph and glyph_drawn(glyph) and ready(picture) else None

        try:
            return wait_until(what, probe, interval=0.5)
        finally:
            # The last picture taken, for a human to look at.
            if "ppm" in last:
                save_png(last["ppm"], os.path.join(self.output_dir, png_name))

    def test_the_start_up_page_draws_the_logo_emoji_in_colour(self):
        # Without the colour emoji font the same check must see the missing-glyph box.
        fonts_file = os.path.join(self.output_dir, "fonts-without-colour-emoji.conf")
        with open(fonts_file, "w", encoding="utf-8") as f:
            f.write(FONTS_WITHOUT_COLOUR_EMOJI)
        cases = [("the system's", {}, True, "start-up.png"),
                 ("no colour emoji", {"FONTCONFIG_FILE": fonts_file}, False,
                  "start-up-without-colour-emoji.png")]
        for fonts, extra_env, in_colour, png_name in cases:
            with self.subTest(fonts=fonts):
                display = self.display()
                shell = self.shell(display)
                self.processes.start([shell.binary], {**shell.env(), **extra_env}, shell.log_path)
                window = shell.main_window()
                picture, glyph = self.settled_logo("the logo tile with its glyph",
                                                   lambda: display.capture(window.id), png_name)
                self.assertFalse(shows_neon_button(picture), "the start-up page, not sign-in")
                self.assertEqual(emoji_in_colour(glyph), in_colour, glyph)

    def test_the_run_without_a_display_names_the_accounts_and_opens_on_the_sign_in_page(self):
        self.assertFalse(answers_health(), "port 8001 is free in this test's network")
        shell = self.shell(None)
        env = shell.env()
        # The shell that the run starts is the one under test.
        env["BUILD_DIR"] = os.path.dirname(os.path.dirname(os.path.dirname(shell.binary)))
        # A stand-in slow to answer: a shell started before it would meet a failed health check.
        slow_start = os.path.join(os.path.dirname(os.path.abspath(__file__)), "slow_stand_in.cjs")
        env["NODE_OPTIONS"] = f"--require {slow_start}"
        run = self.processes.start([RUN_DEMO], env, shell.log_path, limit=600)

        def printed(pattern):
            def probe():
                if run.poll() is not None:
                    raise AssertionError(f"the run ended ({run.returncode}):\n{shell.log()}")
                return re.search(pattern, shell.log(), re.M)
            # The stand-in may take its whole wait on a slow machine before anything is printed.
            return wait_until(f"the run to print {pattern!r}", probe, deadline=DEADLINE * 2)

        how_to_see = printed(r"XAUTHORITY=(\S+) DISPLAY=(\S+) import -window root \S+$")
        output = shell.log()
        for account in demo_accounts():
            line = r"\s+".join(map(re.escape, account))
            self.assertRegex(output, rf"(?m)^\s+{line}\b")
        self.assertIn("Ctrl+C", output)
        self.assertIn("No display", output)

        # The start-up page moves on by itself only when its one health check succeeds; after a
        # failure it waits for a button. So the sign-in page, with no click, is the first screen.
        key_file, display_name = how_to_see.groups()
        screen_env = {**os.environ, "XAUTHORITY": key_file, "DISPLAY": display_name}
        _, glyph = self.settled_logo("the sign-in page with its logo", lambda: capture(screen_env),
                                     "run-first-screen.png", ready=shows_neon_button)
        self.assertTrue(emoji_in_colour(glyph), glyph)

        # Ctrl+C, as the run says: the terminal signals the whole foreground group.
        os.killpg(run.pid, signal.SIGINT)
        try:
            run.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the run still goes {DEADLINE:.0f} s after Ctrl+C") from None
        self.assertFalse(answers_health(), "the stand-in stopped with the run")
        self.assertEqual(shell.pids(), [], "the shell stopped with the run")
        self.assertFalse(os.path.exists(os.path.dirname(key_file)), "the display's key removed")

    def test_the_run_stops_with_a_clear_message_when_the_port_is_taken(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 8001))
            taken.listen()
            result = subprocess.run(["timeout", "-k", "5", str(DEADLINE), RUN_DEMO],
                                    env=self.shell(None).env(), stdin=subprocess.DEVNULL,
                                    capture_output=True, text=True)
        self.assertEqual(result.returncode, 1, result)
        self.assertIn("Port 8001 is taken", result.stderr)
        self.assertNotIn("Starting the stand-in", result.stdout)


if __name__ == "__main__":
    unittest.main()
