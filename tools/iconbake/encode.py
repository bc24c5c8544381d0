#!/usr/bin/env python3
"""Turns iconbake's raw pictures into the shipped PNG icons and lists them in the catalog.

Run: python3 tools/iconbake/encode.py RAW_DIR   (writes content/ui/pictures/NAME.png for each RAW_DIR/NAME.rgba)
     python3 tools/iconbake/encode.py --sheet RAW_DIR OUT_DIR   (full-colour pictures for the documentation)
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "picgen"))
import catalog  # noqa: E402
import picgen  # noqa: E402


def main():
    sheet = sys.argv[1] == "--sheet"
    raw_dir = sys.argv[2] if sheet else sys.argv[1]
    out_dir = sys.argv[3] if sheet else picgen.DEFAULT_OUT
    names = []
    for file in sorted(os.listdir(raw_dir)):
        if not file.endswith(".rgba"):
            continue
        with open(os.path.join(raw_dir, file), "rb") as f:
            data = f.read()
        width, height = struct.unpack("<II", data[:8])
        if len(data) != 8 + width * height * 4:
            sys.exit(f"{file}: {len(data)} bytes do not hold a {width}x{height} picture")
        name = file[:-len(".rgba")]
        picgen.write_png(os.path.join(out_dir, name + ".png"), width, height, bytearray(data[8:]), palette=not sheet)
        names.append(name)
    if not sheet:
        catalog.register(names)
    print("\n".join(names))


if __name__ == "__main__":
    main()
