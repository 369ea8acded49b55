"""Runs a test program with a private bus as the system bus and the systemd peer on it."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, text=True)
    peer = None
    try:
        address = bus.stdout.readline().strip()
        if not address:
            sys.exit("the private bus did not start")
        peer = subprocess.Popen([sys.executable, "-B", os.path.join(HERE, "systemd_peer.py"),
                                 address], stdout=subprocess.PIPE, text=True)
        if peer.stdout.readline().strip() != "ready":
            sys.exit("the systemd peer did not start")
        env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=address)
        return subprocess.run(sys.argv[1:], env=env, timeout=540).returncode
    finally:
        for process in (peer, bus):
            if process is not None:
                process.terminate()
                process.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
