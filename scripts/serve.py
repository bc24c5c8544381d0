#!/usr/bin/env python3
"""Serves the staged web game (scripts/stage_web.py's folder) over HTTP for development and phones.

Only regular files directly in the folder are sent: no listings, no subfolders, no symbolic links. Each file
goes out in the best encoding the browser accepts of its precompressed copies (brotli, then gzip), with its
Content-Type, Content-Encoding and Vary: Accept-Encoding. Names that carry a content hash are cached for a
year; the page, the manifest and the service worker are revalidated on every load.

A few dozen connections are served at once (more are answered 503 and closed), a request must arrive within a
few seconds and a response must be taken within a few minutes, and files are sent in pieces as they are read,
so slow or half-finished clients hold neither threads nor memory without end."""
import argparse
import http.server
import ipaddress
import os
import re
import socket
import stat
import sys
import threading
import time
import urllib.parse

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript; charset=utf-8",
    ".html": "text/html; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".png": "image/png",
}
# Best first, as stage_web.py writes them.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
SAFE_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9._-]*$")
HASHED_NAME = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
LONG_CACHE = "public, max-age=31536000, immutable"
# Connections served at once; each holds one thread and one piece of a file.
MAX_CONNECTIONS = 32
# Seconds a client may take to send its request, or to take each piece of the response.
IDLE_SECONDS = 10.0
# Seconds a whole response may take: a 30 MB file at a slow phone's 200 KB/s takes two and a half minutes.
RESPONSE_SECONDS = 300.0
PIECE_BYTES = 64 * 1024


def accepted_encodings(header):
    """Codings the request accepts (q > 0), from an Accept-Encoding header."""
    accepted = {}
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        coding = fields[0].strip().lower()
        if not coding:
            continue
        quality = 1.0
        for field in fields[1:]:
            key, _, value = field.strip().partition("=")
            if key.strip() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        accepted[coding] = quality
    star = accepted.get("*", 0.0)
    return {coding for coding, _ in ENCODINGS if accepted.get(coding, star) > 0.0}


def regular_file(folder, name):
    """The path of NAME in FOLDER when it is a regular file there (a symbolic link is not), else None."""
    path = os.path.join(folder, name)
    try:
        info = os.lstat(path)
    except OSError:
        return None
    return path if stat.S_ISREG(info.st_mode) else None


def served_names(folder):
    return sorted(
        name
        for name in os.listdir(folder)
        if SAFE_NAME.match(name) and not name.endswith((".br", ".gz")) and regular_file(folder, name)
    )


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."
    server_version = "glimmerstack-serve"
    sys_version = ""
    # The socket's time-out: a request line or header that stalls this long ends the connection.
    timeout = IDLE_SECONDS
    response_seconds = RESPONSE_SECONDS

    def do_GET(self):
        self.send_file(head=False)

    def do_HEAD(self):
        self.send_file(head=True)

    def send_file(self, head):
        path = urllib.parse.urlsplit(self.path).path
        name = urllib.parse.unquote(path[1:]) if path.startswith("/") else ""
        if name == "":
            name = "index.html"
        ext = os.path.splitext(name)[1]
        # One flat folder: anything with a slash, a leading dot or an unknown kind is not part of the game.
        if not SAFE_NAME.match(name) or ext not in TYPES:
            self.send_error(404)
            return
        plain = regular_file(self.folder, name)
        if plain is None:
            self.send_error(404)
            return
        chosen, encoding = plain, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            copy = regular_file(self.folder, name + suffix) if coding in accepted else None
            if copy is not None:
                chosen, encoding = copy, coding
                break
        compressible = any(regular_file(self.folder, name + suffix) for _, suffix in ENCODINGS)
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(404)
            return
        with f:
            self.send_body(f, ext, encoding, compressible, name, head)

    def send_body(self, f, ext, encoding, compressible, name, head):
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        if encoding is not None:
            self.send_header("Content-Encoding", encoding)
        if compressible:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(size))
        self.send_header("Cache-Control", LONG_CACHE if HASHED_NAME.search(name) else "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if head:
            return
        deadline = time.monotonic() + self.response_seconds
        left = size
        while left > 0:
            piece = f.read(min(PIECE_BYTES, left))
            if not piece:
                break
            if time.monotonic() > deadline:
                self.log_message("%s", "response took too long; connection closed")
                self.close_connection = True
                return
            try:
                self.wfile.write(piece)
            except (OSError, socket.timeout):
                self.close_connection = True
                return
            left -= len(piece)

    def log_message(self, format, *args):
        if os.environ.get("SERVE_LOG"):
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    """One thread per connection, at most MAX_CONNECTIONS of them; a connection beyond that is answered 503."""

    daemon_threads = True
    # Connections waiting to be accepted (then served or answered 503) rather than left to the client's retries.
    request_queue_size = 128

    def __init__(self, address, handler, max_connections=MAX_CONNECTIONS):
        self.slots = threading.BoundedSemaphore(max_connections)
        super().__init__(address, handler)

    def process_request(self, request, client_address):
        if not self.slots.acquire(blocking=False):
            try:
                request.settimeout(1.0)
                request.sendall(b"HTTP/1.0 503 Service Unavailable\r\nContent-Length: 0\r\nRetry-After: 1\r\n"
                                b"Connection: close\r\n\r\n")
            except OSError:
                pass
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()


def is_loopback(host):
    try:
        return all(ipaddress.ip_address(info[4][0]).is_loopback for info in socket.getaddrinfo(host, None))
    except (OSError, ValueError):
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", help="the staged site (build/web/apps/web/site)")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--max-connections", type=int, default=MAX_CONNECTIONS, help="served at once")
    parser.add_argument("--idle-seconds", type=float, default=IDLE_SECONDS,
                        help="for a request to arrive, or for each piece of a response to be taken")
    parser.add_argument("--response-seconds", type=float, default=RESPONSE_SECONDS, help="for a whole response")
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve: {folder} holds no index.html: serve the staged site (scripts/stage_web.py)")
    Handler.folder = folder
    Handler.timeout = args.idle_seconds
    Handler.response_seconds = args.response_seconds
    try:
        server = Server((args.host, args.port), Handler, max(1, args.max_connections))
    except OSError as error:
        sys.exit(f"serve: cannot listen on {args.host}:{args.port}: {error}")
    if not is_loopback(args.host):
        names = served_names(folder)
        print(
            f"serve: WARNING: listening on {args.host}:{args.port}, beyond this computer: anyone on the network "
            f"can load these {len(names)} files from {folder}: {', '.join(names)}",
            file=sys.stderr,
            flush=True,
        )
    print(f"Serving {folder} at http://{args.host}:{args.port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
