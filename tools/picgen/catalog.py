#!/usr/bin/env python3
"""Lists pictures in content/catalog.json under their interface address, keeping one entry a line.

Run: python3 tools/picgen/catalog.py NAME...   (each content/ui/pictures/NAME.png gets the address
"Assets/Vantrell/Tumblewick/Res/Img/NAME.png"); entries already listed are left alone.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
IMG = "Assets/Vantrell/Tumblewick/Res/Img/"
# Sprite names the labels' rich text uses, and the picture each one shows.
SPRITES = {"CashIcon": "coin", "AdsIcon": "ads_icon"}


def register(names):
    path = os.path.join(ROOT, "content", "catalog.json")
    with open(path, encoding="utf-8") as f:
        catalog = json.load(f)
    assets = catalog["assets"]
    known = {entry["address"] for entry in assets}
    wanted = [(IMG + name + ".png", name) for name in names]
    wanted += [(sprite, picture) for sprite, picture in SPRITES.items() if picture in names]
    for address, name in wanted:
        if address in known:
            continue
        # After the last picture already listed, so the catalog stays grouped.
        last = max((i for i, e in enumerate(assets) if e["kind"] == "image"), default=len(assets) - 1)
        assets.insert(last + 1, {"address": address, "file": f"ui/pictures/{name}.png", "kind": "image"})
        known.add(address)
    lines = ",\n".join("    " + json.dumps(entry, ensure_ascii=False) for entry in assets)
    with open(path, "w", encoding="utf-8") as out:
        out.write('{\n  "assets": [\n' + lines + "\n  ]\n}\n")


if __name__ == "__main__":
    register(sys.argv[1:])
