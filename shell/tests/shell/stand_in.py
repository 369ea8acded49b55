"""The stand-in club server on port 8001, which the console is built to talk to.

A test that meets it runs in a network of its own (ctest wraps it in `unshare -n`): the port is
then the test's alone, and no club server answers there unless the test starts one.
"""

import os
import subprocess
import urllib.error
import urllib.request

from harness import wait_until

REPO = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
HEALTH = "http://127.0.0.1:8001/health"
# The demo club's admin: e-mail and password.
ADMIN = ("admin@zuno.club", "ZunoAdmin2026")


def bring_up_loopback():
    # A new network namespace starts with its loopback interface down.
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)


def answers_health():
    try:
        with urllib.request.urlopen(HEALTH, timeout=5):
            return True
    except (OSError, urllib.error.URLError):
        return False


def start_stand_in(processes, log_path):
    """Starts the stand-in with its demo club among `processes`; waits for it to answer."""
    if answers_health():
        raise AssertionError("port 8001 is taken in this network")
    processes.start(["npm", "--prefix", os.path.join(REPO, "tools", "club-server"), "start",
                     "--", "--port", "8001"], dict(os.environ), log_path, limit=600)
    # It compiles its TypeScript as it starts, which a loaded machine takes its time over.
    wait_until("the stand-in club server to answer", answers_health, deadline=120)
