# A throwaway HTTPS server on 127.0.0.1 for the online update's tests. It serves the files
# below ROOT and, by the first path component, misbehaves as a hostile or broken server
# would: error statuses, redirects to other schemes, stalls, cut-off, trickling and endless
# bodies.
# It prints "READY <port>" once it listens; the test stops it.
import http.server
import os
import ssl
import sys
import time

root, cert, key = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def head(self, code, length=None, extra=()):
        self.send_response(code)
        for name, value in extra:
            self.send_header(name, value)
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        self.end_headers()

    def wait_for_close(self):
        # Blocks until the client gives up and closes the connection.
        try:
            self.rfile.read(1)
        except OSError:
            pass

    def do_GET(self):
        mode, _, rest = self.path.lstrip("/").partition("/")
        if mode == "status":
            code, _, _ = rest.partition("/")
            self.head(int(code), 10)
            self.wfile.write(b"error page")
            return
        if mode == "redirect-http":
            port = self.server.server_address[1]
            self.head(302, 0, [("Location", "http://127.0.0.1:%d/good/%s" % (port, rest))])
            return
        if mode == "redirect-file":
            self.head(302, 0, [("Location", "file:///etc/passwd")])
            return
        if mode == "endless":
            self.head(200)
            try:
                while True:
                    self.wfile.write(b"x" * 65536)
            except OSError:
                return
        relative = rest if mode in ("slow", "truncated", "drip", "trickle") else self.path.lstrip("/")
        path = os.path.realpath(os.path.join(root, relative))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            self.head(404, 7)
            self.wfile.write(b"missing")
            return
        with open(path, "rb") as file:
            body = file.read()
        if mode == "slow":
            self.head(200, len(body))
            self.wfile.flush()
            self.wait_for_close()
        elif mode == "truncated":
            self.head(200, len(body))
            self.wfile.write(body[: len(body) // 2])
        elif mode == "trickle" and path.endswith(".udp"):
            # Packages come at 16 bytes a second: above any low-speed limit, never done in time.
            self.head(200, len(body))
            try:
                for at in range(0, len(body), 4):
                    self.wfile.write(body[at : at + 4])
                    self.wfile.flush()
                    time.sleep(0.25)
            except OSError:
                return
        elif mode == "drip":
            self.head(200, len(body))
            self.wfile.write(body[:100])
            self.wfile.flush()
            self.wait_for_close()
        else:
            self.head(200, len(body))
            self.wfile.write(body)


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
server.socket = context.wrap_socket(server.socket, server_side=True)
print("READY", server.server_address[1], flush=True)
server.serve_forever()
