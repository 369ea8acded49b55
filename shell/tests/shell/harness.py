"""Runs the real shell on a virtual X display and looks at it from outside.

Every program is started under `timeout` in a session of its own, so that a test that fails
half-way still ends everything it started.  Each run gets private XDG folders: the
single-instance lock, the web storage and the tray icon file of one test never meet another's.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# Generous: a loaded two-core machine may start WebKit slowly. Waits end as soon as they can.
DEADLINE = 60.0
TITLE = "ZUNO Club"


def wait_until(what, probe, deadline=DEADLINE, interval=0.1):
    """Calls `probe` until it gives something truthy; fails with `what` after `deadline` s."""
    end = time.monotonic() + deadline
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= end:
            raise AssertionError(f"timed out after {deadline:.0f} s waiting for {what}")
        time.sleep(interval)


class Processes:
    """The programs one test started, each in its own session, all ended by `stop_all`."""

    def __init__(self):
        self._started = []

    def start(self, argv, env, log_path=None, limit=300):
        log = open(log_path, "ab") if log_path else subprocess.DEVNULL
        proc = subprocess.Popen(
            ["timeout", "-k", "5", str(limit), *argv],
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=log,
            stderr=subprocess.STDOUT if log_path else subprocess.DEVNULL,
            start_new_session=True,
        )
        if log_path:
            log.close()
        return self.adopt(proc)

    def adopt(self, proc):
        self._started.append(proc)
        return proc

    def stop_all(self):
        for proc in reversed(self._started):
            _signal_group(proc.pid, signal.SIGTERM)
        end = time.monotonic() + 10
        for proc in reversed(self._started):
            try:
                proc.wait(max(0.1, end - time.monotonic()))
            except subprocess.TimeoutExpired:
                pass
            _signal_group(proc.pid, signal.SIGKILL)
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                pass
        self._started.clear()


def _signal_group(pgid, sig):
    try:
        os.killpg(pgid, sig)
    except ProcessLookupError:
        pass


class Display:
    """An Xvfb server on a display number that it picks itself (-displayfd)."""

    def __init__(self, processes, width=1600, height=1000):
        read_fd, write_fd = os.pipe()
        try:
            self._proc = subprocess.Popen(
                ["timeout", "-k", "5", "900", "Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                 f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,),
                stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
                start_new_session=True,
            )
            processes.adopt(self._proc)
            os.close(write_fd)
            write_fd = -1
            number = b""
            end = time.monotonic() + DEADLINE
            while not number.endswith(b"\n"):
                left = end - time.monotonic()
                if left <= 0 or not select.select([read_fd], [], [], left)[0]:
                    raise AssertionError("Xvfb did not report its display number")
                chunk = os.read(read_fd, 16)
                if not chunk:
                    raise AssertionError("Xvfb ended before it reported its display number")
                number += chunk
        finally:
            os.close(read_fd)
            if write_fd >= 0:
                os.close(write_fd)
        self.name = ":" + number.decode().strip()

    def run(self, *argv, check=True):
        """Runs an X client to completion and gives its standard output."""
        result = subprocess.run(["timeout", "-k", "5", "60", *argv], env=self.env(),
                                stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise AssertionError(f"{argv[0]} failed ({result.returncode}): {result.stderr}")
        return result.stdout

    def capture(self, window_id):
        return capture(self.env(), window_id)

    def env(self, base=None):
        env = dict(base if base is not None else os.environ)
        env["DISPLAY"] = self.name
        return env


def capture(env, window_id="root"):
    """The window's (or the whole screen's) pixels as a binary PPM with 8 bits per channel."""
    result = subprocess.run(
        ["timeout", "-k", "5", "60", "/usr/bin/import", "-window", window_id, "-depth", "8",
         "ppm:-"],
        env=env, stdin=subprocess.DEVNULL, capture_output=True)
    if result.returncode != 0:
        raise AssertionError(f"import failed: {result.stderr.decode(errors='replace')}")
    return result.stdout


class Window:
    """What xwininfo tells about one top-level window."""

    def __init__(self, display, window_id):
        self.display = display
        self.id = window_id

    def info(self):
        text = self.display.run("xwininfo", "-id", self.id, check=False)
        fields = dict(re.findall(r"^\s*([A-Za-z -]+):\s*(.*)$", text, re.M))
        return {
            "x": int(fields.get("Absolute upper-left X", "0")),
            "y": int(fields.get("Absolute upper-left Y", "0")),
            "width": int(fields.get("Width", "0")),
            "height": int(fields.get("Height", "0")),
            "map_state": fields.get("Map State", "gone"),
        }

    def viewable(self):
        return self.info()["map_state"] == "IsViewable"


def windows_titled(display, title=TITLE):
    """Ids of all windows whose name is exactly `title`, in stacking order."""
    tree = display.run("xwininfo", "-root", "-tree", check=False)
    quoted = re.escape('"' + title + '"')
    return re.findall(r"^\s*(0x[0-9a-f]+) " + quoted + r":", tree, re.M)


class Shell:
    """One isolated user of the shell: private XDG folders, its display (or none), its processes."""

    def __init__(self, binary, display, processes, log_path, session_bus=False):
        self.session_bus = session_bus
        self.binary = os.path.realpath(binary)
        self.display = display
        self.processes = processes
        self.root = tempfile.mkdtemp(prefix="zuno-shell-test-")
        self.runtime_dir = os.path.join(self.root, "runtime")
        os.mkdir(self.runtime_dir, 0o700)
        for sub in ("data", "cache", "config", "home"):
            os.mkdir(os.path.join(self.root, sub), 0o700)
        self.log_path = log_path
        open(self.log_path, "wb").close()

    def env(self):
        if self.display:
            env = self.display.env()
        else:
            env = dict(os.environ)
            env.pop("DISPLAY", None)
        if self.session_bus:
            # Keeps the toolkit from starting accessibility services on the test's bus.
            env["NO_AT_BRIDGE"] = "1"
        else:
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.update(
            XDG_RUNTIME_DIR=self.runtime_dir,
            XDG_DATA_HOME=os.path.join(self.root, "data"),
            XDG_CACHE_HOME=os.path.join(self.root, "cache"),
            XDG_CONFIG_HOME=os.path.join(self.root, "config"),
            HOME=os.path.join(self.root, "home"),
        )
        return env

    def start(self):
        return self.processes.start([self.binary], self.env(), self.log_path)

    def run_second(self):
        """Starts the program again and waits for it to end; gives its exit code."""
        proc = self.start()
        try:
            return proc.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"a second start still runs after {DEADLINE:.0f} s")

    def pids(self):
        """The shell processes of this user (other tests' shells have other folders).

        A child the shell forks (GLib spawning a helper) carries the shell's image and
        environment until it execs, which a loaded machine can make last: processes whose
        parent is a shell are not counted."""
        marker = ("XDG_RUNTIME_DIR=" + self.runtime_dir).encode()
        found = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                if os.readlink(f"/proc/{entry}/exe") != self.binary:
                    continue
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if marker not in f.read().split(b"\0"):
                        continue
                with open(f"/proc/{entry}/stat") as f:
                    state, parent = f.read().rsplit(")", 1)[1].split()[:2]
                if state == "Z":
                    continue
            except OSError:
                continue
            found[int(entry)] = int(parent)
        return sorted(pid for pid, parent in found.items() if parent not in found)

    def the_process(self):
        """Waits until exactly one shell process remains and gives its pid."""
        def probe():
            pids = self.pids()
            return pids[0] if len(pids) == 1 else None
        return wait_until("exactly one shell process", probe)

    def main_window(self):
        """Waits for the one window titled "ZUNO Club" to be viewable and gives it."""
        def probe():
            ids = windows_titled(self.display)
            window = Window(self.display, ids[0]) if len(ids) == 1 else None
            return window if window and window.viewable() else None
        return wait_until(f'one viewable window "{TITLE}"', probe)

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def record_opened_addresses(self, schemes=("http", "https", "mailto", "tel")):
        """Makes a recording program this user's default for `schemes`; gives a function that
        reads the addresses it was started with so far, in order."""
        record = os.path.join(self.root, "opened.txt")
        open(record, "w").close()
        recorder = os.path.join(self.root, "record.py")
        with open(recorder, "w") as f:
            f.write(f"import sys\nwith open({record!r}, 'a') as f:\n    f.write(sys.argv[1] + '\\n')\n")
        apps = os.path.join(self.root, "data", "applications")
        os.makedirs(apps, exist_ok=True)
        with open(os.path.join(apps, "zuno-recorder.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Recorder\n"
                    f"Exec=/usr/bin/python3 {recorder} %u\n"
                    "MimeType=" + "".join(f"x-scheme-handler/{s};" for s in schemes) + "\n")
        with open(os.path.join(self.root, "config", "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\n" +
                    "".join(f"x-scheme-handler/{s}=zuno-recorder.desktop\n" for s in schemes))

        def opened():
            with open(record) as f:
                return f.read().split()
        return opened

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


def save_png(ppm, path):
    subprocess.run(["timeout", "60", "/usr/bin/convert", "ppm:-", path], input=ppm, check=True)


def program(variable="ZUNO_CLUB"):
    """The built program that the test runner names in `variable`."""
    path = os.environ.get(variable)
    if not path or not os.access(path, os.X_OK):
        raise SystemExit(f"{variable} must name the built program (got {path!r})")
    return path


class _SmallPage(BaseHTTPRequestHandler):
    """Answers every GET and POST with a small HTML page; notes each request on its server."""

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.server.seen.append((self.command, self.path, self.rfile.read(length).decode()))
        body = b"<!doctype html><title>elsewhere</title><p>elsewhere</p>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_GET = do_POST = answer

    def log_message(self, *args):
        pass


def serve_other_origin(case):
    """A web server of another origin on the loopback, stopped when `case` ends. Its `origin` is
    its address; its `seen` lists the (method, path, body) of each request it was asked."""
    server = ThreadingHTTPServer(("127.0.0.1", 0), _SmallPage)
    server.seen = []
    server.origin = f"http://127.0.0.1:{server.server_port}"
    threading.Thread(target=server.serve_forever, daemon=True).start()
    case.addCleanup(server.server_close)
    case.addCleanup(server.shutdown)
    return server


class ShellTestCase(unittest.TestCase):
    """Gives each test its displays and shells, and ends all they started when it ends."""

    def setUp(self):
        self.output_dir = os.path.join(os.environ.get("ZUNO_TEST_OUTPUT", tempfile.gettempdir()),
                                       self.id().rsplit(".", 2)[-1])
        os.makedirs(self.output_dir, exist_ok=True)
        self._shells = []
        self.addCleanup(self._remove_shell_folders)
        self.processes = Processes()
        self.addCleanup(self.processes.stop_all)

    def display(self, width=1600, height=1000):
        return Display(self.processes, width, height)

    def shell(self, display, binary=None, session_bus=False):
        log_path = os.path.join(self.output_dir, f"shell-{len(self._shells) + 1}.log")
        shell = Shell(binary or program(), display, self.processes, log_path, session_bus)
        self._shells.append(shell)
        return shell

    def _remove_shell_folders(self):
        # The logs are only shown when the test fails (ctest --output-on-failure).
        for shell in self._shells:
            sys.stderr.write(f"--- {shell.log_path}:\n{shell.log()[-4000:]}\n")
            shell.cleanup()
