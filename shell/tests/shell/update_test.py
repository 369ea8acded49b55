"""The real shell updates itself from a local HTTPS release server.

The shell under test is built against the server's address, a test signing key and a test
certificate authority (the three update build options). Each test installs a copy of it in a
folder of its own, offers version 0.3.2 there and watches: the events the page hears (a script
put into the page by WebDriver hands each one to a collector here), the console lines, the
program's file and its processes. The package is either a small program that writes down how
it was started, or the shell itself with a few bytes added.
"""

import http.server
import json
import os
import re
import shutil
import stat
import subprocess
import tempfile
import threading
import unittest
import urllib.parse

from harness import ShellTestCase, program, wait_until
from webdriver import free_port, open_session, start_driver

NEW = "0.3.2"
ARGS = ["--given-by-test", "two words"]
# A found update waits 5 s after start and 3 s after the notice before the download.
FLOW_DEADLINE = 180
RELEASE = os.environ.get("ZUNO_UPDATE_TEST_RELEASE", "")
EVENTS = ["update-available", "update-downloading", "update-progress", "update-installing",
          "update-none", "update-error"]

# Runs in the page: subscribes to the update events, each handed to the collector as it comes,
# as an image's address: the console's content policy lets the page connect to the club server
# only, but load images from anywhere.
LISTEN = """
const [collector, names] = arguments;
const done = arguments[arguments.length - 1];
const bridge = window.__ZUNO_BRIDGE__;
let sequence = 0;
Promise.all(names.map((name) => bridge.invoke('plugin:event|listen', {
  event: name,
  target: {kind: 'Any'},
  handler: bridge.registerCallback(({event, payload}) => {
    new Image().src = collector + '?' + encodeURIComponent(JSON.stringify({n: sequence++, event, payload}));
  }),
}))).then(() => done('listening'), (error) => done(String(error)));
"""


def process_ended(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def command_line(pid):
    with open(f"/proc/{pid}/cmdline", "rb") as f:
        return f.read().decode().split("\0")[:-1]


class EventCollector:
    """Takes the events the page sends; `events()` gives them in the order the page heard them."""

    def __init__(self):
        received = self._received = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                received.append(json.loads(urllib.parse.unquote(self.path.split("?", 1)[1])))
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"

    def events(self):
        return [(e["event"], e["payload"]) for e in sorted(list(self._received),
                                                           key=lambda e: e["n"])]

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class ReleaseServer:
    """release_server.py on the address the shell was built with, its certificate signed by the
    test authority; it holds a request for a file that is not there yet."""

    def __init__(self, processes, folder, log_path):
        self.folder = folder
        os.mkdir(os.path.join(folder, "files"))
        self.address = os.environ["ZUNO_UPDATE_TEST_ADDRESS"]
        self._proc = processes.start(
            ["python3", program("ZUNO_RELEASE_SERVER_SCRIPT"), folder, "--listen", self.address,
             "--ca", os.path.join(RELEASE, "ca.pem"), os.path.join(RELEASE, "ca.key"), "--hold"],
            os.environ, log_path)

        def listening():
            if self._proc.poll() is not None:
                with open(log_path, errors="replace") as f:
                    raise AssertionError(f"the release server on {self.address} ended "
                                         f"(is the address taken?): {f.read()}")
            return os.path.exists(os.path.join(folder, "port"))
        wait_until(f"the release server to listen on {self.address}", listening)

    def url(self, path):
        return f"https://{self.address}{path}"

    def stop(self):
        """Nothing listens on the address any more."""
        self._proc.terminate()
        self._proc.wait(60)

    def put(self, name, content):
        path = os.path.join(self.folder, "files", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "wb") as f:
            f.write(content)
        os.rename(path + ".tmp", path)

    def requests(self, path):
        try:
            with open(os.path.join(self.folder, "requests")) as f:
                return f.read().splitlines().count(path)
        except FileNotFoundError:
            return 0


class UpdateTestCase(ShellTestCase):
    def setUp(self):
        super().setUp()
        self.root = tempfile.mkdtemp(prefix="zuno-update-test-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.collector = EventCollector()
        self.addCleanup(self.collector.close)
        os.mkdir(os.path.join(self.root, "server"))
        self.server = ReleaseServer(self.processes, os.path.join(self.root, "server"),
                                    os.path.join(self.output_dir, "release-server.log"))
        # The installed program: a copy of the test build, in a folder of its own.
        self.folder = os.path.join(self.root, "installed")
        os.mkdir(self.folder)
        self.executable = os.path.join(self.folder, "zuno-club")
        shutil.copy2(program("ZUNO_CLUB_UPDATE_TEST"), self.executable)
        with open(self.executable, "rb") as f:
            self.original = f.read()
        self.record = os.path.join(self.root, "started")

    # --- the release ---

    def package(self, content):
        """Puts `content` on the server as the package; gives its address."""
        self.server.put(f"zuno-club-{NEW}", content)
        return self.server.url(f"/zuno-club-{NEW}")

    def signature(self, content, version=NEW, key_dir=None):
        """The package's signature as the release step makes it, Base64-encoded."""
        if key_dir is None:
            # The release step keeps its key outside the repository, where the build folder is.
            key_dir = os.path.join(self.root, "key")
            shutil.copytree(RELEASE, key_dir, dirs_exist_ok=True,
                            ignore=lambda _, names: [n for n in names if "minisign" not in n])
        path = os.path.join(self.root, "to-sign")
        with open(path, "wb") as f:
            f.write(content)
        result = subprocess.run(
            ["timeout", "60", program("ZUNO_SIGN_RELEASE"), "-k", key_dir, version, path,
             "https://example.invalid/package"],
            capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)["platforms"]["linux-x86_64"]["signature"]

    def manifest(self, version, url="https://example.invalid/package", signature=""):
        """The manifest that offers `version` at `url`."""
        return json.dumps({"version": version, "platforms": {
            "linux-x86_64": {"url": url, "signature": signature}}}).encode()

    def offer(self, url, signature):
        """The first check finds 0.3.2; any later one finds nothing newer. The first check's file
        goes first: a check that the server holds takes whichever file is there."""
        self.server.put("club/latest.json.1", self.manifest(NEW, url, signature))
        self.server.put("club/latest.json", self.manifest("0.3.1", url, signature))

    def recorder(self):
        with open(program("ZUNO_UPDATE_TEST_PACKAGE"), "rb") as f:
            return f.read()

    # --- the shell ---

    def shell_env(self, shell, **extra):
        env = shell.env()
        env["ZUNO_TEST_PACKAGE_RECORD"] = self.record
        env.update(extra)
        return env

    def start_driven(self, launcher=(), session_bus=False, **extra_env):
        """The shell started by WebDriver with ARGS, its page listening to the update events.
        Gives the shell and its process id; the WebDriver session stays as `session`. The server
        holds the check until the test offers the update, so a test offers it after this, and the
        page hears every event."""
        display = self.display()
        shell = self.shell(display, binary=self.executable, session_bus=session_bus)
        driver = start_driver(self.processes, self.shell_env(shell, **extra_env), shell.log_path)
        session = open_session(driver, shell, [*launcher, self.executable, *ARGS])
        session.wait_for("the page's bridge", "return !!window.__ZUNO_BRIDGE__")
        self.assertEqual(session.run_async(LISTEN, self.collector.url, EVENTS), "listening")
        pid = shell.the_process()
        self.assertEqual(command_line(pid), [self.executable, *ARGS])
        self.session = session
        return shell, pid

    def wait_for_event(self, name):
        def probe():
            return any(event == name for event, _ in self.collector.events())
        wait_until(f"the page to hear {name}", probe, FLOW_DEADLINE)
        return self.collector.events()

    def started_package(self):
        """Waits for the package to run; gives its process id, file and arguments."""
        wait_until("the new version to start", lambda: os.path.exists(self.record),
                   FLOW_DEADLINE)
        with open(self.record) as f:
            pid, exe, *argv = f.read().splitlines()
        self.addCleanup(_end, int(pid))
        return int(pid), exe, argv

    # --- what it shows ---

    def assert_found_update(self, events, progress, last):
        """update-available 0.3.2, update-downloading, progress rising to 100 (or none), `last`."""
        self.assertEqual(events[:2], [("update-available", NEW), ("update-downloading", True)],
                         events)
        self.assertEqual(events[-1], last, events)
        shown = [payload for event, payload in events[2:-1] if event == "update-progress"]
        self.assertEqual(len(shown), len(events) - 3, f"only progress in between: {events}")
        if progress:
            self.assertTrue(shown, "the length was known")
            self.assertEqual(shown, sorted(shown))
            self.assertEqual(shown[-1], 100)
        else:
            self.assertEqual(shown, [], "no length, no progress")

    def assert_lines_in_order(self, log, lines):
        at = 0
        for line in lines:
            found = log.find(line + "\n", at)
            self.assertNotEqual(found, -1, f"{line!r} (in order) in the console:\n{log[-3000:]}")
            at = found + len(line)

    def assert_unchanged(self, pid):
        with open(self.executable, "rb") as f:
            self.assertTrue(f.read() == self.original, "the program file is as it was")
        self.assertEqual(os.listdir(self.folder), ["zuno-club"], "nothing left beside it")
        self.assertFalse(process_ended(pid), "the program still runs")

    def assert_installed_and_restarted(self, shell, old_pid, package):
        pid, exe, argv = self.started_package()
        self.assertNotEqual(pid, old_pid)
        self.assertEqual(exe, self.executable)
        self.assertEqual(argv, [self.executable, *ARGS], "started with the same arguments")
        wait_until("the old process to end", lambda: process_ended(old_pid))
        with open(self.executable, "rb") as f:
            self.assertTrue(f.read() == package, "the program file holds the package")
        self.assertEqual(stat.S_IMODE(os.stat(self.executable).st_mode), 0o755)
        self.assertEqual(os.listdir(self.folder), ["zuno-club"], "nothing left beside it")
        self.assert_lines_in_order(shell.log(), [
            f"Update available: {NEW}", "Download complete, preparing to install...",
            "Update installed successfully. Restarting..."])


def _end(pid):
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass


class UpdateTest(UpdateTestCase):
    def test_installs_and_restarts_with_the_same_arguments(self):
        package = self.recorder()
        # What a copy that ended while it wrote its new version left: gone once the shell starts.
        with open(os.path.join(self.folder, ".zuno-club.update-" + "0123abcd" * 4), "wb") as f:
            f.write(package[:1000])
        shell, old_pid = self.start_driven()
        self.offer(self.package(package), self.signature(package))
        events = self.wait_for_event("update-installing")
        self.assert_found_update(events, True, ("update-installing", True))
        self.assert_installed_and_restarted(shell, old_pid, package)
        self.assertEqual(self.collector.events(), events, "nothing after update-installing")

    def test_restarted_copy_is_the_primary_with_its_window(self):
        # The shell itself as the new version: its own file with a few bytes more.
        package = self.original + b"\nzuno-club test package\n"
        self.offer(self.package(package), self.signature(package))
        shell = self.shell(self.display(), binary=self.executable)
        self.processes.start([self.executable, *ARGS], self.shell_env(shell), shell.log_path)
        shell.main_window()
        old_pid = shell.the_process()

        wait_until("a new process to run from the program file",
                   lambda: shell.pids() and shell.pids() != [old_pid], FLOW_DEADLINE)
        wait_until("the old process to end", lambda: process_ended(old_pid))
        new_pid = shell.the_process()
        self.assertEqual(command_line(new_pid), [self.executable, *ARGS])
        with open(self.executable, "rb") as f:
            self.assertTrue(f.read() == package, "the program file holds the package")
        window = shell.main_window()
        wait_until("the new copy's own check", lambda: "No updates available\n" in shell.log(),
                   FLOW_DEADLINE)
        # The new copy holds the single-instance lock: a later start hands over and ends.
        self.assertEqual(shell.run_second(), 0)
        self.assertEqual(shell.pids(), [new_pid])
        self.assertTrue(window.viewable())

    def refused(self, message, url=None, signature=None, launcher=(), package=None):
        """Offers the recorder (or `package`); the install is refused with `message`."""
        package = package or self.recorder()
        shell, pid = self.start_driven(launcher)
        self.offer(url or self.package(package), signature or self.signature(package))
        events = self.wait_for_event("update-error")
        self.assert_found_update(events, True, ("update-error", message))
        # The log line goes on with the error's kind and the source line that made it.
        logged = re.escape(f"Failed to install update: {message} (") + r"[^\n]*\.cpp:\d+\)\n"
        self.assertRegex(shell.log(), logged)
        self.assertNotIn("Restarting...", shell.log())
        self.assert_unchanged(pid)

    def test_refused_when_the_package_is_not_what_was_signed(self):
        package = self.recorder()
        self.refused("the update's signature does not match its content",
                     url=self.package(package + b"\0"), signature=self.signature(package))

    def test_refused_when_another_key_signed_it(self):
        other = os.path.join(self.root, "other-key")
        os.mkdir(other)
        subprocess.run(["minisign", "-G", "-W", "-p", f"{other}/minisign.pub", "-s",
                        f"{other}/minisign.key"], check=True, capture_output=True)
        self.refused("the update was signed with a key other than the trusted one",
                     signature=self.signature(self.recorder(), key_dir=other))

    def test_refused_when_the_signature_names_another_version(self):
        self.refused(f'the update\'s signature is for "zuno-club 0.3.3 linux-x86_64", '
                     f'not for "zuno-club {NEW} linux-x86_64"',
                     signature=self.signature(self.recorder(), version="0.3.3"))

    def test_refused_when_the_programs_folder_may_not_be_written(self):
        os.chmod(self.folder, 0o555)
        self.addCleanup(os.chmod, self.folder, 0o755)
        # The superuser writes anywhere: take that right from the shell for this case.
        launcher = (("setpriv", "--bounding-set=-dac_override,-dac_read_search", "--")
                    if os.geteuid() == 0 else ())
        self.refused("cannot write the new version into the program's folder "
                     f"{self.folder}: Permission denied", launcher=launcher)

    def installs_without_progress(self, path):
        package = self.recorder()
        self.package(package)
        shell, old_pid = self.start_driven()
        self.offer(self.server.url(path), self.signature(package))
        events = self.wait_for_event("update-installing")
        self.assert_found_update(events, False, ("update-installing", True))
        self.assert_installed_and_restarted(shell, old_pid, package)

    def test_unusable_length_abc_installs_without_progress(self):
        self.installs_without_progress(f"/length/abc/zuno-club-{NEW}")

    def test_unusable_length_negative_installs_without_progress(self):
        self.installs_without_progress(f"/length/-1000/zuno-club-{NEW}")

    def test_unusable_length_absent_installs_without_progress(self):
        self.installs_without_progress(f"/nolength/zuno-club-{NEW}")

    def test_proxy_and_redirects_the_check_ignores_proxy_variables_and_a_loop_ends(self):
        loop = f"/redirect-loop/zuno-club-{NEW}"
        closed = f"http://127.0.0.1:{free_port()}"
        shell, pid = self.start_driven(https_proxy=closed, HTTPS_PROXY=closed, ALL_PROXY=closed)
        self.offer(self.server.url(loop), self.signature(self.recorder()))
        events = self.wait_for_event("update-error")
        self.assertEqual(events, [("update-available", NEW), ("update-downloading", True),
                                  ("update-error", "Maximum (5) redirects followed")])
        self.assertEqual(self.server.requests(loop), 6, "the first request and five redirects")
        self.assert_unchanged(pid)


if __name__ == "__main__":
    unittest.main()
