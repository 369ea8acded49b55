"""WebKit's WebDriver driving the automation build of the shell."""

import json
import socket
import urllib.error
import urllib.request

from harness import program, wait_until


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

    def status(self, method, path):
        """The HTTP status and value of a request that may fail."""
        try:
            return 200, self.request(method, path)
        except AssertionError as e:
            code = str(e).split(": ", 1)[1].split(" ", 1)[0]
            return int(code), str(e)

    def ready(self):
        try:
            return self.request("GET", "/status").get("ready")
        except (OSError, AssertionError):
            return False


def open_session(driver, shell):
    """A new session: the driver starts the shell's binary with the shell's environment."""
    # A page script may take long on a loaded machine; the waits end as soon as they can.
    session = driver.request("POST", "/session", {"capabilities": {"alwaysMatch": {
        "webkitgtk:browserOptions": {"binary": shell.binary, "args": []},
        "timeouts": {"script": 120_000}}}})
    return session["sessionId"]


def driven_shell(case):
    """A user of the automation build, on a display of its own, not started yet."""
    return case.shell(case.display(), binary=program("ZUNO_CLUB_AUTOMATION"))


def start_driven_shell(case, shell=None):
    """The driver starts the automation build; returns the driver, session id and shell."""
    shell = shell or driven_shell(case)
    port = free_port()
    case.processes.start(["WebKitWebDriver", f"--port={port}"], shell.env(),
                         f"{case.output_dir}/webdriver.log")
    driver = WebDriver(port)
    wait_until("the WebDriver to listen", driver.ready)
    return driver, open_session(driver, shell), shell
