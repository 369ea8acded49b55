"""WebKit's WebDriver driving the automation build of the shell.

A test starts the shell with `start_driven_shell` and drives its page through the `Session` that
it gives: scripts, elements, clicks, typing, signing in.
"""

import base64
import json
import socket
import time
import urllib.error
import urllib.request

from harness import DEADLINE, program, wait_until
from stand_in import ADMIN

# The key under which a WebDriver reply names an element.
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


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


def console_token():
    """An unsigned staff token of the demo admin: the console reads claims and never checks a
    signature."""
    part = lambda value: base64.urlsafe_b64encode(json.dumps(value).encode()).decode().rstrip("=")
    now = int(time.time())
    claims = {"sub": "usr-admin", "username": "admin", "email": "admin@zuno.club",
              "tenant_id": "club-1", "role": "club_admin", "exp": now + 3600, "iat": now}
    return ".".join([part({"alg": "HS256", "typ": "JWT"}), part(claims), "signature"])


class Session:
    """One WebDriver session: the driven shell's page, its scripts and its elements."""

    def __init__(self, driver, session_id, shell):
        self.driver = driver
        self.id = session_id
        self.shell = shell

    def request(self, method, path="", body=None):
        """A command of this session; `path` follows /session/<id>."""
        return self.driver.request(method, f"/session/{self.id}{path}", body)

    def status(self, method, path):
        """The HTTP status and value of a command of this session that may fail."""
        return self.driver.status(method, f"/session/{self.id}{path}")

    def run_sync(self, script, *args):
        return self.request("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        """Runs a script that reports by calling its last argument."""
        return self.request("POST", "/execute/async", {"script": script, "args": list(args)})

    def wait_for(self, what, script, *args, deadline=DEADLINE):
        """Runs `script` until it gives something truthy, and gives that."""
        return wait_until(what, lambda: self.run_sync(script, *args), deadline=deadline)

    def wait_for_console(self):
        """Waits for the console to mount: its start-up module has run."""
        self.wait_for("the console to mount",
                      "return document.getElementById('root').childElementCount > 0")

    def navigate(self, url):
        self.request("POST", "/url", {"url": url})

    def element(self, selector, using="css selector"):
        """The reference of the element that `selector` finds, once it is there."""
        def probe():
            try:
                found = self.request("POST", "/element", {"using": using, "value": selector})
            except AssertionError:  # not there yet
                return None
            return found[ELEMENT]
        return wait_until(f"an element {selector}", probe)

    def click(self, selector, using="css selector"):
        self.request("POST", f"/element/{self.element(selector, using)}/click", {})

    def type(self, selector, text, using="css selector"):
        self.request("POST", f"/element/{self.element(selector, using)}/value", {"text": text})

    def sign_in(self, account=ADMIN):
        """Fills the console's sign-in form with (e-mail, password) and submits it."""
        email, password = account
        self.type("#login_email", email)
        self.type("#login_password", password)
        self.click("button[type=submit]")

    def sign_in_with_token(self):
        """Signs the demo admin in without the form; the console reads it on its next load."""
        self.run_sync("localStorage.setItem('zuno_club_auth_token', arguments[0])", console_token())

    def screenshot(self):
        """The web view's own picture of the page as it stands, as PNG bytes."""
        return base64.b64decode(self.request("GET", "/screenshot"))

    def end(self):
        """Ends the session, and with it the shell that the driver started."""
        self.request("DELETE")


def open_session(driver, shell, argv=None):
    """A new session: the driver starts `argv` (the shell's binary) with the driver's environment."""
    binary, *args = argv or [shell.binary]
    # A page script may take long on a loaded machine; the waits end as soon as they can.
    reply = driver.request("POST", "/session", {"capabilities": {"alwaysMatch": {
        "webkitgtk:browserOptions": {"binary": binary, "args": args},
        "timeouts": {"script": 120_000}}}})
    return Session(driver, reply["sessionId"], shell)


def start_driver(processes, env, log_path):
    """WebKit's WebDriver among `processes`, once it listens."""
    port = free_port()
    processes.start(["WebKitWebDriver", f"--port={port}"], env, log_path)
    driver = WebDriver(port)
    wait_until("the WebDriver to listen", driver.ready)
    return driver


def driven_shell(case):
    """A user of the automation build, on a display of its own, not started yet."""
    return case.shell(case.display(), binary=program("ZUNO_CLUB_AUTOMATION"))


def start_driven_shell(case, shell=None):
    """The driver starts the automation build (or `shell`); gives the session."""
    shell = shell or driven_shell(case)
    driver = start_driver(case.processes, shell.env(), f"{case.output_dir}/webdriver.log")
    return open_session(driver, shell)
