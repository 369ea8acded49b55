"""Closing hides the window; starting the program again brings the one running copy forward."""

import os
import re
import signal
import unittest

from harness import DEADLINE, ShellTestCase, wait_until, windows_titled
from x11_requests import request_close

TWMRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "twmrc")


class SingleInstanceTest(ShellTestCase):
    def start_primary(self):
        display = self.display()
        shell = self.shell(display)
        shell.start()
        return display, shell, shell.main_window(), shell.the_process()

    def assert_second_start_shows(self, shell, window, primary):
        self.assertEqual(shell.run_second(), 0)
        wait_until("the window to be shown again", window.viewable)
        self.assertEqual(shell.pids(), [primary])

    def test_close_hides_and_a_second_start_shows_the_window_again(self):
        display, shell, window, primary = self.start_primary()

        request_close(display.name, window.id)
        wait_until("the window to be hidden", lambda: window.info()["map_state"] == "IsUnMapped")
        self.assertEqual(shell.pids(), [primary])

        # The same window comes back: it was hidden, not destroyed.
        self.assert_second_start_shows(shell, window, primary)
        self.assert_second_start_shows(shell, window, primary)

    def test_a_second_start_restores_a_minimized_window(self):
        display, shell, window, primary = self.start_primary()

        # Minimizing is the window manager's business: bring one in for this case only.
        self.processes.start(["twm", "-display", display.name, "-f", TWMRC], display.env())
        wait_until("the window manager to take the window",
                   lambda: window_state(display, window.id) == "Normal")
        display.run("xdotool", "windowminimize", window.id)
        wait_until("the window to be minimized",
                   lambda: window_state(display, window.id) == "Iconic" and
                   window.info()["map_state"] == "IsUnMapped")

        self.assert_second_start_shows(shell, window, primary)
        self.assertEqual(window_state(display, window.id), "Normal")

    def test_three_simultaneous_starts_leave_one_primary(self):
        display = self.display()
        shell = self.shell(display)
        starts = [shell.start() for _ in range(3)]
        window = shell.main_window()
        primary = shell.the_process()

        def two_ended():
            codes = [p.returncode for p in starts if p.poll() is not None]
            return codes if len(codes) == 2 else None

        self.assertEqual(wait_until("two of the three starts to end", two_ended), [0, 0])
        self.assertEqual(shell.pids(), [primary])
        self.assertTrue(window.viewable())

    def test_a_stale_socket_after_kill_is_taken_over(self):
        display = self.display()
        shell = self.shell(display)
        first = shell.start()
        shell.main_window()
        os.kill(shell.the_process(), signal.SIGKILL)
        first.wait(DEADLINE)
        wait_until("the killed shell's window to go",
                   lambda: not shell.pids() and not windows_titled(display))
        sockets = [f for f in os.listdir(shell.runtime_dir) if f.endswith(".sock")]
        self.assertEqual(len(sockets), 1, "the killed primary leaves its socket behind")

        successor = shell.start()
        window = shell.main_window()
        primary = shell.the_process()
        self.assertIsNone(successor.poll(), "the next start runs on as the primary")
        self.assert_second_start_shows(shell, window, primary)


def window_state(display, window_id):
    """The ICCCM state that the window manager gives the window: Normal, Iconic or None."""
    match = re.search(r"window state: (\w+)", display.run("xprop", "-id", window_id, "WM_STATE"))
    return match.group(1) if match else None


if __name__ == "__main__":
    unittest.main()
