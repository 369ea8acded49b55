#!/usr/bin/env python3
"""A release server for the update tests: serves the files of FOLDER/files over HTTPS.

usage: release_server.py FOLDER [--listen HOST:PORT] [--ca CERT KEY] [--hold]

Makes a certificate for localhost and the listening address: self-signed (FOLDER/ca.pem is then
the authority the client is to trust) or, with --ca, signed by that authority. Binds the address
(default 127.0.0.1 and a free port) and writes the port to FOLDER/port once it listens. Every
request's path is added as a line to FOLDER/requests before it is answered.

  /NAME                    the file; FOLDER/files/NAME.N instead for the N-th request of /NAME
  /nolength/NAME           the file without Content-Length, the body ending with the connection
  /length/VALUE/NAME       the file with "Content-Length: VALUE" whatever VALUE is
  /redirect-loop/NAME      a redirect to itself, for ever
  /stall/NAME              the file's headers and the first half of its body, then nothing more
  /drip/NAME               the file's headers, then its body 2 bytes a second
  /endless/NAME            the file without Content-Length, then zeros for as long as the client reads
  /failing-endless/NAME    a 500 without Content-Length, its body zeros for as long as the client reads
  /silent/NAME             no answer at all
A stalled or silent answer holds its connection until the client closes it (at most 300 s).
A missing file is a 404, or with --hold is waited for (at most 300 s).
"""
import argparse
import http.server
import ipaddress
import os
import select
import ssl
import subprocess
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("folder")
parser.add_argument("--listen", default="127.0.0.1:0")
parser.add_argument("--ca", nargs=2, metavar=("CERT", "KEY"))
parser.add_argument("--hold", action="store_true")
options = parser.parse_args()
folder = options.folder
host, port = options.listen.rsplit(":", 1)

cert, key = os.path.join(folder, "ca.pem"), os.path.join(folder, "key.pem")
names = "DNS:localhost,IP:127.0.0.1" + ("" if host == "127.0.0.1" else f",IP:{host}")
ipaddress.ip_address(host)  # an address, not a name: the certificate names it as one
if options.ca:
    cert = os.path.join(folder, "server.pem")
    request = os.path.join(folder, "server.csr")
    subprocess.run(["openssl", "req", "-new", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:P-256", "-nodes", "-subj", "/CN=localhost",
                    "-keyout", key, "-out", request], check=True, capture_output=True)
    with open(os.path.join(folder, "server.ext"), "w") as f:
        f.write(f"subjectAltName={names}\n")
    subprocess.run(["openssl", "x509", "-req", "-in", request, "-CA", options.ca[0],
                    "-CAkey", options.ca[1], "-CAcreateserial", "-days", "1",
                    "-extfile", os.path.join(folder, "server.ext"), "-out", cert],
                   check=True, capture_output=True)
else:
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:P-256", "-nodes", "-days", "1", "-subj", "/CN=localhost",
                    "-addext", f"subjectAltName={names}", "-keyout", key, "-out", cert],
                   check=True, capture_output=True)

counts = {}
counts_lock = threading.Lock()


def file_for(name, number):
    base = os.path.join(folder, "files", name.lstrip("/"))
    for candidate in (f"{base}.{number}", base):
        if os.path.isfile(candidate):
            return candidate
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        with counts_lock:
            with open(os.path.join(folder, "requests"), "a") as f:
                f.write(self.path + "\n")
            counts[self.path] = counts.get(self.path, 0) + 1
            number = counts[self.path]
        path, length = self.path, "exact"
        if path.startswith("/redirect-loop/"):
            self.send_response(302)
            self.send_header("Location", path)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path.startswith("/failing-endless/"):
            self.send_response(500)
            self.close_connection = True
            self.end_headers()
            self.send_zeros()
            return
        if path.startswith("/silent/"):
            self.hold_until_closed()
            return
        stall, drip = path.startswith("/stall/"), path.startswith("/drip/")
        endless = path.startswith("/endless/")
        if stall or drip:
            path = path[path.index("/", 1):]
        if endless:
            path, length = path[len("/endless"):], None
        elif path.startswith("/nolength/"):
            path, length = path[len("/nolength"):], None
        elif path.startswith("/length/"):
            _, _, length, path = path.split("/", 3)
        file = file_for(path, number)
        end = time.monotonic() + 300
        while file is None and options.hold and time.monotonic() < end:
            time.sleep(0.05)
            file = file_for(path, number)
        if file is None:
            self.send_error(404)
            return
        with open(file, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if length is not None:
            self.send_header("Content-Length", str(len(body)) if length == "exact" else length)
        if length != "exact":
            self.close_connection = True
        self.end_headers()
        if stall:
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            self.hold_until_closed()
            return
        if drip:
            self.close_connection = True
            try:
                for start in range(0, len(body), 2):
                    self.wfile.write(body[start:start + 2])
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:  # the client gave up
                pass
            return
        # Several writes, so that the client sees the body arrive in more than one chunk.
        for start in range(0, len(body), 16384):
            self.wfile.write(body[start:start + 16384])
            self.wfile.flush()
        if endless:
            self.send_zeros()

    def send_zeros(self):
        zeros = bytes(65536)
        try:
            while True:
                self.wfile.write(zeros)
        except OSError:  # the client gave up
            pass

    def hold_until_closed(self):
        # The request has been read whole: the socket turns readable once the client goes.
        select.select([self.connection], [], [], 300)
        self.close_connection = True

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer((host, int(port)), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
