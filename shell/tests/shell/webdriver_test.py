"""WebKit's WebDriver drives the real program (its automation build) and reads the page."""

import json
import socket
import unittest
import urllib.error
import urllib.request

from harness import ShellTestCase, program, wait_until


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriver:
    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"

    def request(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=60) as reply:
                return json.loads(reply.read())["value"]
        except urllib.error.HTTPError as e:
            raise AssertionError(f"{method} {path}: {e.code} {e.read().decode(errors='replace')}")

    def ready(self):
        try:
            return self.request("GET", "/status").get("ready")
        except (OSError, AssertionError):
            return False


class WebDriverTest(ShellTestCase):
    def test_a_session_reads_the_page_and_ends(self):
        display = self.display()
        shell = self.shell(display, binary=program("ZUNO_CLUB_AUTOMATION"))
        port = free_port()
        self.processes.start(["WebKitWebDriver", f"--port={port}"], shell.env(),
                             f"{self.output_dir}/webdriver.log")
        driver = WebDriver(port)
        wait_until("the WebDriver to listen", driver.ready)

        session = driver.request("POST", "/session", {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": shell.binary, "args": []}}}})
        session_id = session["sessionId"]
        self.assertEqual(driver.request("GET", f"/session/{session_id}/title"), "ZUNO Club")
        self.assertEqual(driver.request("GET", f"/session/{session_id}/url"), "zuno://localhost/")
        self.assertEqual(driver.request("POST", f"/session/{session_id}/execute/sync",
                                        {"script": "return location.origin", "args": []}),
                         "zuno://localhost")
        driver.request("DELETE", f"/session/{session_id}")
        wait_until("the driven program to end", lambda: not shell.pids())


if __name__ == "__main__":
    unittest.main()
