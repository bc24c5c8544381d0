#!/usr/bin/env python3
"""Draws the game's interface pictures into content/ui/pictures as PNG files.

Shapes are signed-distance functions sampled 4x4 per pixel, so edges come out smooth.
Run: python3 tools/picgen/picgen.py [OUTPUT_DIR]
"""
import math
import os
import struct
import sys
import zlib

SUPER = 4


def write_png(path, width, height, rgba):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(rgba[y * width * 4:(y + 1) * width * 4])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                  + chunk(b"IEND", b""))


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def sd_round_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - hw + r
    qy = abs(py - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def sd_capsule(px, py, ax, ay, bx, by, r):
    pax, pay = px - ax, py - ay
    bax, bay = bx - ax, by - ay
    h = clamp((pax * bax + pay * bay) / (bax * bax + bay * bay))
    return math.hypot(pax - bax * h, pay - bay * h) - r


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) floats 0..1 at a point in pixel units; averaged over sub-samples."""
    out = bytearray(width * height * 4)
    step = 1.0 / SUPER
    for y in range(height):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    r, g, b, a = shade(x + (sx + 0.5) * step, y + (sy + 0.5) * step)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SUPER * SUPER
            alpha = acc[3] / n
            i = (y * width + x) * 4
            if alpha > 0.0:
                out[i:i + 4] = bytes(int(round(clamp(c / acc[3]) * 255)) for c in acc[:3]) + bytes(
                    [int(round(alpha * 255))])
    return out


def over(top, bottom):
    ta = top[3]
    a = ta + bottom[3] * (1 - ta)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((top[i] * ta + bottom[i] * bottom[3] * (1 - ta)) / a for i in range(3)) + (a,)


def hex_color(text, alpha=1.0):
    return (int(text[1:3], 16) / 255, int(text[3:5], 16) / 255, int(text[5:7], 16) / 255, alpha)


def hand(x, y):
    # A pointing hand in a 128 box: index finger up, fingertip at (64, 8), the others curled into the palm.
    d = min(
        sd_capsule(x, y, 60, 20, 60, 70, 11),           # index finger
        sd_round_box(x, y, 72, 92, 30, 26, 14),        # palm
        sd_capsule(x, y, 82, 66, 82, 80, 10),          # middle knuckle
        sd_capsule(x, y, 100, 70, 100, 84, 9),         # ring knuckle
        sd_capsule(x, y, 44, 92, 30, 74, 9),           # thumb
    )
    cuff = sd_round_box(x, y, 74, 124, 26, 8, 3)
    skin = hex_color("#FFE0C2")
    line = hex_color("#5D4037")
    shaded = skin if y < 100 else tuple(c * 0.96 for c in skin[:3]) + (1.0,)
    col = (0.0, 0.0, 0.0, 0.0)
    if d < 3.5:
        col = line if d > 0 else shaded
    if cuff < 0:
        col = hex_color("#42A5F5") if cuff < -3 else line
    # A curl line between the folded fingers.
    if abs(sd_capsule(x, y, 72, 72, 72, 84, 0)) < 1.5 and d < 0:
        col = line
    return col


def highlight(x, y):
    # A soft glowing ring that marks where to tap.
    r = math.hypot(x - 64, y - 64)
    ring = math.exp(-((r - 44) / 9.0) ** 2)
    core = 0.25 * math.exp(-(r / 30.0) ** 2)
    return (1.0, 0.93, 0.6, clamp(ring * 0.9 + core))


def loading(x, y):
    # Eight dots round a circle, fading one after another.
    col = (0.0, 0.0, 0.0, 0.0)
    for k in range(8):
        angle = -math.pi / 2 + k * math.pi / 4
        cx, cy = 64 + 40 * math.cos(angle), 64 + 40 * math.sin(angle)
        d = math.hypot(x - cx, y - cy) - (8 + k * 0.9)
        if d < 0:
            col = (1.0, 1.0, 1.0, 0.25 + 0.75 * k / 7)
    return col


def button(x, y):
    # A rounded warm button with a lighter top half and a darker lip underneath.
    lip = sd_round_box(x, y, 240, 86, 232, 70, 56)
    face = sd_round_box(x, y, 240, 76, 232, 68, 56)
    col = (0.0, 0.0, 0.0, 0.0)
    if lip < 0:
        col = hex_color("#C77700")
    if face < 0:
        t = clamp((y - 8) / 136)
        top, bottom = hex_color("#FFD166"), hex_color("#F59E0B")
        col = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3)) + (1.0,)
        if face > -4:
            col = over(hex_color("#FFF3C4", 0.7), col)
    return col


def backdrop(x, y):
    # The launch screen: deep dusk gradient with a soft glow behind the title.
    t = y / 1920
    top, bottom = hex_color("#2B3A67"), hex_color("#141B2D")
    col = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3)) + (1.0,)
    glow = 0.35 * math.exp(-(((x - 540) / 520) ** 2 + ((y - 640) / 420) ** 2))
    return over((1.0, 0.82, 0.45, glow), col)


PICTURES = {
    "guide_hand": (128, 128, hand),
    "guide_highlight": (128, 128, highlight),
    "loading": (128, 128, loading),
    "start_button": (480, 160, button),
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content",
                                                                "ui", "pictures")
    os.makedirs(out_dir, exist_ok=True)
    for name, (width, height, shade) in PICTURES.items():
        write_png(os.path.join(out_dir, name + ".png"), width, height, render(width, height, shade))
    # The backdrop is smooth: drawn small at one sample and stretched by the interface.
    global SUPER
    SUPER = 1
    write_png(os.path.join(out_dir, "launch_backdrop.png"), 108, 192,
              render(108, 192, lambda x, y: backdrop(x * 10, y * 10)))
    print("\n".join(sorted(os.listdir(out_dir))))


if __name__ == "__main__":
    main()
