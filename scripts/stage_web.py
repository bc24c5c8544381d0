#!/usr/bin/env python3
"""Stages the web game for serving: only the files the page needs, copied from the web build into one folder.

The program, its content and the icons get a content hash in their names (so they can be cached for a year)
and the page, the manifest and the service worker name them; every compressible file gets a brotli (.br) and a
gzip (.gz) copy beside it. The folder is emptied first, so nothing else is ever in it.
Run: python3 scripts/stage_web.py BUILD_DIR PAGE_DIR OUT_DIR   (PAGE_DIR: apps/web, with the page's own files)
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# Built by emscripten into BUILD_DIR (the program with its first content, and the later content with its loader);
# their names carry a hash once staged.
PROGRAM = ["glimmerstack.js", "glimmerstack.wasm", "glimmerstack.data", "glimmerstack-more.js", "glimmerstack-more.data"]
# Drawn by tools/picgen (apps/web/icons); hashed too.
ICONS = ["favicon.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png"]
# Fixed names: the browser asks for them by name and must always get the newest.
PAGE = ["index.html", "manifest.webmanifest", "sw.js"]
# Already compressed or too small to gain.
NOT_COMPRESSED = {".png"}
MIN_COMPRESS_BYTES = 256


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}{ext}"


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < MIN_COMPRESS_BYTES or os.path.splitext(path)[1] in NOT_COMPRESSED:
        return
    with open(path + ".gz", "wb") as f:
        # mtime 0: the same input gives the same bytes.
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
    subprocess.run(["brotli", "--best", "--force", "--keep", "--output=" + path + ".br", path], check=True)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    build, page, out = sys.argv[1:]
    if shutil.which("brotli") is None:
        sys.exit("stage_web: brotli is missing (Debian package brotli; scripts/deps.sh installs it)")
    if os.path.islink(out):
        sys.exit(f"stage_web: {out} is a symbolic link; refusing to stage into it")
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    names = {}
    sizes = {}
    for folder, files in ((build, PROGRAM), (os.path.join(page, "icons"), ICONS)):
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            names[name] = hashed_name(name, data)
            sizes[name] = len(data)
            with open(os.path.join(out, names[name]), "wb") as f:
                f.write(data)
    version = hashlib.sha256("".join(sorted(names.values())).encode()).hexdigest()[:12]
    replacements = {
        "__BUILD_FILES__": json.dumps(names, sort_keys=True),
        "__BUILD_SIZES__": json.dumps(sizes, sort_keys=True),
        "__BUILD_VERSION__": version,
        "__CACHED_FILES__": json.dumps(["./", "manifest.webmanifest"] + sorted(names.values())),
    }
    for name, hashed in names.items():
        replacements["__FILE_" + name + "__"] = hashed
    for name in PAGE:
        with open(os.path.join(page, name), encoding="utf-8") as f:
            text = f.read()
        for key, value in replacements.items():
            text = text.replace(key, value)
        unknown = re.findall(r"__(?:BUILD_[A-Z_]+|CACHED_FILES|FILE_[\w.-]+)__", text)
        if unknown:
            sys.exit(f"stage_web: {name} names what this script does not stage: {', '.join(unknown)}")
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)

    for name in sorted(os.listdir(out)):
        compress(os.path.join(out, name))
    print(f"stage_web: {out}: build {version}, {len(os.listdir(out))} files")


if __name__ == "__main__":
    main()
