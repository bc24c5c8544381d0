#!/usr/bin/env python3
"""Serves the staged web game (scripts/stage_web.py's folder) over HTTP for development and phones.

Only regular files directly in the folder are sent: no listings, no subfolders, no symbolic links. Each file
goes out in the best encoding the browser accepts of its precompressed copies (brotli, then gzip), with its
Content-Type, Content-Encoding and Vary: Accept-Encoding. Names that carry a content hash are cached for a
year; the page, the manifest and the service worker are revalidated on every load."""
import argparse
import http.server
import ipaddress
import os
import re
import socket
import stat
import sys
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
            with open(chosen, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        if encoding is not None:
            self.send_header("Content-Encoding", encoding)
        if compressible:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", LONG_CACHE if HASHED_NAME.search(name) else "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def log_message(self, format, *args):
        if os.environ.get("SERVE_LOG"):
            super().log_message(format, *args)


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
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve: {folder} holds no index.html: serve the staged site (scripts/stage_web.py)")
    Handler.folder = folder
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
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
