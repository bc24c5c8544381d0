#!/usr/bin/env python3
"""The development server sends only the staged site, in the best encoding the browser accepts, with the right
headers; stage_web.py writes hashed names and compressed copies. Run: python3 tests/serve/test_serve.py"""
import gzip
import http.client
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SERVE = os.path.join(ROOT, "scripts", "serve.py")
STAGE = os.path.join(ROOT, "scripts", "stage_web.py")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def fake_build(folder):
    """A web build folder as emscripten leaves it, with the build's clutter beside the game's files."""
    os.makedirs(os.path.join(folder, "CMakeFiles"))
    with open(os.path.join(folder, "CMakeFiles", "secret.o"), "wb") as f:
        f.write(b"object")
    with open(os.path.join(folder, "cmake_install.cmake"), "w") as f:
        f.write("# /home/someone/src\n")
    with open(os.path.join(folder, "glimmerstack.js"), "w") as f:
        f.write("var Module = Module || {};\n" * 400)
    with open(os.path.join(folder, "glimmerstack.wasm"), "wb") as f:
        f.write(b"\0asm\1\0\0\0" + bytes(range(256)) * 64)
    with open(os.path.join(folder, "glimmerstack.data"), "wb") as f:
        f.write(b"content " * 4000)
    with open(os.path.join(folder, "glimmerstack-more.js"), "w") as f:
        f.write("loadPackage({});\n" * 100)
    with open(os.path.join(folder, "glimmerstack-more.data"), "wb") as f:
        f.write(b"more content " * 4000)


def png_alphas(path):
    """Every pixel's alpha of an 8-bit palette or RGBA PNG (the kinds the picture tool writes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, chunks, idat = 8, {}, b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
        pos += 12 + length
    width, height = int.from_bytes(chunks[b"IHDR"][0:4], "big"), int.from_bytes(chunks[b"IHDR"][4:8], "big")
    depth, colour = chunks[b"IHDR"][8], chunks[b"IHDR"][9]
    if depth != 8 or colour not in (3, 6):
        raise ValueError(f"{path}: colour type {colour} depth {depth}")
    bpp = 4 if colour == 6 else 1
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pick = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
                line[i] = (line[i] + pick) & 255
        rows.append(line)
        prev = line
    if colour == 6:
        return [row[i] for row in rows for i in range(3, stride, 4)]
    trns = chunks.get(b"tRNS", b"")
    return [trns[i] if i < len(trns) else 255 for row in rows for i in row]


class StagedSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.mkdtemp(prefix="gs-serve-")
        build = os.path.join(cls.temp, "build")
        fake_build(build)
        cls.site = os.path.join(build, "site")
        subprocess.run([sys.executable, STAGE, build, os.path.join(ROOT, "apps", "web"), cls.site], check=True,
                       stdout=subprocess.DEVNULL)
        # Planted after staging, as a careless hand or a hostile one would.
        os.symlink(os.path.join(build, "cmake_install.cmake"), os.path.join(cls.site, "linked.js"))
        with open(os.path.join(cls.site, ".hidden.js"), "w") as f:
            f.write("no")
        cls.port = free_port()
        cls.server = subprocess.Popen([sys.executable, SERVE, cls.site, "--port", str(cls.port)],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        cls.server.stdout.readline()

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.server.stdout.close()
        cls.server.stderr.close()
        shutil.rmtree(cls.temp)

    def get(self, path, encoding=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        headers = {"Accept-Encoding": encoding} if encoding is not None else {}
        connection.request(method, path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def staged(self, plain):
        stem, ext = os.path.splitext(plain)
        return next(n for n in os.listdir(self.site) if n.startswith(stem + ".") and n.endswith(ext))

    def test_stages_only_the_pages_files_with_hashed_names_and_compressed_copies(self):
        names = set(os.listdir(self.site)) - {"linked.js", ".hidden.js"}
        self.assertNotIn("cmake_install.cmake", names)
        self.assertFalse(any(n.startswith("CMakeFiles") for n in names))
        wasm = self.staged("glimmerstack.wasm")
        self.assertRegex(wasm, r"^glimmerstack\.[0-9a-f]{10}\.wasm$")
        for name in (wasm, "index.html", "sw.js", self.staged("glimmerstack.js")):
            self.assertIn(name + ".br", names)
            self.assertIn(name + ".gz", names)
        with open(os.path.join(self.site, "index.html"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn(wasm, page)
        self.assertNotRegex(page, r"__(BUILD|FILE|CACHED)")
        with open(os.path.join(self.site, "sw.js"), encoding="utf-8") as f:
            worker = f.read()
        self.assertIn(self.staged("glimmerstack.data"), worker)
        self.assertIn(self.staged("glimmerstack-more.data"), worker)

    def test_home_screen_icons_are_opaque_and_the_others_keep_their_corners_clear(self):
        # Launchers lay maskable and home-screen icons on their own shapes: a see-through pixel shows washed out.
        with open(os.path.join(self.site, "manifest.webmanifest"), encoding="utf-8") as f:
            icons = json.load(f)["icons"]
        with open(os.path.join(self.site, "index.html"), encoding="utf-8") as f:
            touch = re.search(r'rel="apple-touch-icon" href="([^"]+)"', f.read()).group(1)
        full = [i["src"] for i in icons if "maskable" in i["purpose"]] + [touch]
        rounded = [i["src"] for i in icons if "maskable" not in i["purpose"]]
        self.assertEqual(len(full), 2)
        for name in full:
            alphas = png_alphas(os.path.join(self.site, name))
            self.assertEqual(min(alphas), 255, name)
        for name in rounded:
            alphas = png_alphas(os.path.join(self.site, name))
            self.assertEqual(alphas[0], 0, name)
            self.assertGreater(alphas.count(255), len(alphas) // 2, name)

    def test_sends_the_best_accepted_encoding_with_its_headers(self):
        wasm = "/" + self.staged("glimmerstack.wasm")
        with open(os.path.join(self.site, wasm[1:]), "rb") as f:
            plain = f.read()
        cases = [
            ("gzip, deflate, br", "br"),
            ("gzip", "gzip"),
            ("br;q=0, gzip;q=0.5", "gzip"),
            ("identity", None),
            (None, None),
            ("*", "br"),
            ("*, br;q=0", "gzip"),
        ]
        for accepted, expected in cases:
            with self.subTest(accepted=accepted):
                response, body = self.get(wasm, accepted)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), "application/wasm")
                self.assertEqual(response.getheader("Content-Encoding"), expected)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertIn("immutable", response.getheader("Cache-Control"))
                if expected == "gzip":
                    self.assertEqual(gzip.decompress(body), plain)
                elif expected is None:
                    self.assertEqual(body, plain)
                else:
                    self.assertLess(len(body), len(plain))

    def test_the_page_and_worker_are_revalidated_and_typed(self):
        for path, kind in (("/", "text/html; charset=utf-8"), ("/index.html", "text/html; charset=utf-8"),
                           ("/sw.js", "text/javascript; charset=utf-8"),
                           ("/manifest.webmanifest", "application/manifest+json")):
            with self.subTest(path=path):
                response, _ = self.get(path, "br")
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertEqual(response.getheader("Cache-Control"), "no-cache")
        response, body = self.get("/index.html", "gzip", method="HEAD")
        self.assertEqual((response.status, body), (200, b""))

    def test_refuses_everything_else(self):
        for path in ("/CMakeFiles/", "/CMakeFiles/secret.o", "/../cmake_install.cmake", "/%2e%2e/cmake_install.cmake",
                     "/..%2fcmake_install.cmake", "/linked.js", "/.hidden.js", "/index.html.br", "/nothing.js",
                     "/site/index.html", "//etc/passwd"):
            with self.subTest(path=path):
                response, _ = self.get(path, "br")
                self.assertEqual(response.status, 404)


def status_field(pid, field):
    """A number from /proc/PID/status ("Threads", "VmRSS" in kB)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise KeyError(field)


class BoundedServerTest(unittest.TestCase):
    """Hostile clients: many half-sent requests, and slow readers of a large file."""

    MAX_CONNECTIONS = 8

    def setUp(self):
        self.temp = tempfile.mkdtemp(prefix="gs-serve-")
        with open(os.path.join(self.temp, "index.html"), "w") as f:
            f.write("<!doctype html>")
        with open(os.path.join(self.temp, "big.data"), "wb") as f:
            f.write(os.urandom(1024 * 1024) * 30)
        self.port = free_port()
        self.server = subprocess.Popen(
            [sys.executable, SERVE, self.temp, "--port", str(self.port), "--max-connections",
             str(self.MAX_CONNECTIONS), "--idle-seconds", "2", "--response-seconds", "3"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.server.stdout.readline()
        self.sockets = []

    def tearDown(self):
        for s in self.sockets:
            s.close()
        self.server.terminate()
        self.server.wait(10)
        self.server.stdout.close()
        shutil.rmtree(self.temp)

    def connect(self, request):
        s = socket.create_connection(("127.0.0.1", self.port), timeout=10)
        s.sendall(request)
        self.sockets.append(s)
        return s

    def status(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", "/index.html")
        response = connection.getresponse()
        response.read()
        connection.close()
        return response.status

    def test_half_sent_requests_hold_a_bounded_number_of_threads_for_a_bounded_time(self):
        for _ in range(60):
            self.connect(b"GET /index.html HTTP/1.1\r\nHost: x\r\n")
        self.assertEqual(self.status(), 503, "a connection beyond the bound is answered at once")
        self.assertLessEqual(status_field(self.server.pid, "Threads"), self.MAX_CONNECTIONS + 2)
        # Past the idle time-out the half-sent requests are dropped and the server serves again.
        time.sleep(3.0)
        self.assertEqual(self.status(), 200)

    def test_slow_readers_of_a_large_file_are_streamed_and_cut_off(self):
        before = status_field(self.server.pid, "VmRSS")
        readers = [self.connect(b"GET /big.data HTTP/1.0\r\n\r\n") for _ in range(self.MAX_CONNECTIONS)]
        time.sleep(1.0)
        grown = status_field(self.server.pid, "VmRSS") - before
        self.assertLess(grown, 20 * 1024, "kB: the file is not read whole for each reader")
        # A reader that keeps taking pieces, but slowly, is closed once the response has run its time: what it
        # then drains at full speed ends short of the file.
        received, closed = 0, False
        slow_until = time.monotonic() + 5
        while time.monotonic() < slow_until:
            received += len(readers[0].recv(64 * 1024))
            time.sleep(0.1)
        while not closed:
            piece = readers[0].recv(1024 * 1024)
            closed = piece == b""
            received += len(piece)
        self.assertLess(received, 30 * 1024 * 1024)


class ListeningTest(unittest.TestCase):
    def run_server(self, host):
        temp = tempfile.mkdtemp(prefix="gs-serve-")
        try:
            with open(os.path.join(temp, "index.html"), "w") as f:
                f.write("<!doctype html>")
            server = subprocess.Popen([sys.executable, SERVE, temp, "--host", host, "--port", str(free_port())],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            first = server.stdout.readline()
            server.terminate()
            _, errors = server.communicate(timeout=10)
            return first, errors
        finally:
            shutil.rmtree(temp)

    def test_warns_naming_what_is_exposed_beyond_loopback_only(self):
        first, errors = self.run_server("0.0.0.0")
        self.assertIn("Serving", first)
        self.assertIn("WARNING", errors)
        self.assertIn("index.html", errors)
        _, quiet = self.run_server("127.0.0.1")
        self.assertNotIn("WARNING", quiet)

    def test_refuses_a_folder_that_is_not_a_staged_site(self):
        temp = tempfile.mkdtemp(prefix="gs-serve-")
        try:
            result = subprocess.run([sys.executable, SERVE, temp, "--port", str(free_port())], capture_output=True,
                                    text=True, timeout=10)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("index.html", result.stderr)
        finally:
            shutil.rmtree(temp)


if __name__ == "__main__":
    unittest.main()
