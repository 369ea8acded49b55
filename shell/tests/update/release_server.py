#!/usr/bin/env python3
"""A release server for the update tests: serves the files of a folder over HTTPS on 127.0.0.1.

usage: release_server.py FOLDER

Makes a self-signed certificate for localhost and 127.0.0.1 (FOLDER/ca.pem, the authority the
client is to trust), binds a free port and writes it to FOLDER/port once it listens. A path
under /nolength/ is answered without Content-Length, the body ending with the connection.
A missing file is a 404.
"""
import http.server
import os
import ssl
import subprocess
import sys

folder = sys.argv[1]
cert, key = os.path.join(folder, "ca.pem"), os.path.join(folder, "key.pem")
subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                "-nodes", "-days", "1", "-subj", "/CN=localhost",
                "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                "-keyout", key, "-out", cert], check=True, capture_output=True)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def do_GET(self):
        path = self.path
        with_length = not path.startswith("/nolength/")
        if not with_length:
            path = path[len("/nolength"):]
        file = os.path.join(folder, "files", path.lstrip("/"))
        if not os.path.isfile(file):
            self.send_error(404)
            return
        with open(file, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if with_length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        # Several writes, so that the client sees the body arrive in more than one chunk.
        for start in range(0, len(body), 16384):
            self.wfile.write(body[start:start + 16384])
            self.wfile.flush()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
