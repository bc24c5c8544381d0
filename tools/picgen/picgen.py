#!/usr/bin/env python3
"""Draws the game's interface pictures into content/ui/pictures as PNG files.

Shapes are signed-distance functions sampled 4x4 per pixel, so edges come out smooth.
Run: python3 tools/picgen/picgen.py [OUTPUT_DIR [NAME ...]]   (names: redraw only those pictures)
     python3 tools/picgen/picgen.py --web-icons                 (the web page's icons, into apps/web/icons)
Drawn into content/ui/pictures, new pictures are also listed in content/catalog.json.
"""
import math
import multiprocessing
import os
import struct
import sys
import zlib

import catalog
import grounds

SUPER = 4


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _palette(width, height, rgba):
    """Pixels as palette indices when 256 colours serve, first exactly, then with channels rounded; else None."""
    for step in (1, 4, 8, 12):
        colours = {}
        indices = bytearray(width * height)
        for i in range(width * height):
            px = rgba[i * 4:i * 4 + 4]
            if px[3] == 0:
                key = (0, 0, 0, 0)
            else:
                # Opaque stays opaque: a rounded alpha of 252 shows the launcher's plate through an icon.
                key = tuple(min(255, (v + step // 2) // step * step) for v in px[:3]) + (
                    255 if px[3] == 255 else min(254, (px[3] + step // 2) // step * step),)
            index = colours.get(key)
            if index is None:
                if len(colours) == 256:
                    break
                index = colours[key] = len(colours)
            indices[i] = index
        else:
            return list(colours), indices
    return None


def write_png(path, width, height, rgba, palette=True):
    # Palette pictures are a third of the size of full colour ones, and pictures weigh most in the web download.
    packed = _palette(width, height, rgba) if palette else None
    if packed is not None:
        colours, indices = packed
        raw = bytearray()
        for y in range(height):
            raw.append(0)
            raw.extend(indices[y * width:(y + 1) * width])
        header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
        extra = _chunk(b"PLTE", bytes(v for c in colours for v in c[:3])) + _chunk(b"tRNS", bytes(c[3] for c in colours))
    else:
        raw = bytearray()
        for y in range(height):
            raw.append(0)
            raw.extend(rgba[y * width * 4:(y + 1) * width * 4])
        header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
        extra = b""
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + extra + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                  + _chunk(b"IEND", b""))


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


def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_segment_ring(px, py, cx, cy, r, t, a0, a1):
    """A ring of radius r and half-thickness t, kept between angles a0 and a1 (radians, y down)."""
    angle = math.atan2(py - cy, px - cx)
    while angle < a0:
        angle += 2 * math.pi
    while angle > a0 + 2 * math.pi:
        angle -= 2 * math.pi
    if angle <= a1:
        return abs(math.hypot(px - cx, py - cy) - r) - t
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]
    return min(math.hypot(px - ex, py - ey) for ex, ey in ends) - t


def sd_triangle(px, py, a, b, c):
    """Signed distance to the triangle a, b, c (negative inside), either winding."""
    def edge(p0, p1):
        ex, ey = p1[0] - p0[0], p1[1] - p0[1]
        wx, wy = px - p0[0], py - p0[1]
        h = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey))
        return math.hypot(wx - ex * h, wy - ey * h), ex * wy - ey * wx
    d0, s0 = edge(a, b)
    d1, s1 = edge(b, c)
    d2, s2 = edge(c, a)
    d = min(d0, d1, d2)
    inside = (s0 >= 0 and s1 >= 0 and s2 >= 0) or (s0 <= 0 and s1 <= 0 and s2 <= 0)
    return -d if inside else d


def sd_polygon(px, py, points):
    """Signed distance to a closed polygon (negative inside), by even-odd crossing."""
    d = float("inf")
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        ax, ay = points[j]
        bx, by = points[i]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        h = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey))
        d = min(d, math.hypot(wx - ex * h, wy - ey * h))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
        j = i
    return -d if inside else d


def sd_star(px, py, cx, cy, outer, inner, points=5):
    corners = []
    for k in range(points * 2):
        angle = -math.pi / 2 + k * math.pi / points
        r = outer if k % 2 == 0 else inner
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return sd_polygon(px, py, corners)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def fill(d, colour, feather=0.0):
    """Colour inside a distance field, with a soft edge of `feather` pixels."""
    if feather > 0:
        alpha = clamp(0.5 - d / feather)
    else:
        alpha = 1.0 if d < 0 else 0.0
    return colour[:3] + (colour[3] * alpha,)


def layered(*layers):
    col = (0.0, 0.0, 0.0, 0.0)
    for layer in layers:
        if layer[3] > 0:
            col = over(layer, col)
    return col


def round_button(size, top, bottom, lip):
    """A rounded square button face of `size` pixels with a gradient and a darker lip under it."""
    half = size / 2
    r = size * 0.26

    def shade(x, y):
        lip_d = sd_round_box(x, y, half, half + size * 0.035, half - size * 0.04, half - size * 0.06, r)
        face = sd_round_box(x, y, half, half - size * 0.015, half - size * 0.04, half - size * 0.075, r)
        col = fill(lip_d, hex_color(lip))
        if face < 0:
            t = clamp((y - size * 0.06) / (size * 0.8))
            col = mix(hex_color(top), hex_color(bottom), t)
            if face > -size * 0.03 and y < half:
                col = over(hex_color("#FFFFFF", 0.35), col)
        return col
    return shade


def glyph_on(button, glyph, ink, shadow="#000000"):
    """Draws the distance field `glyph` in `ink` over `button`, with a faint drop shadow."""
    def shade(x, y):
        base = button(x, y)
        if base[3] == 0:
            return base
        d_shadow = glyph(x, y - 2.5)
        col = base
        if d_shadow < 1.0:
            col = over(hex_color(shadow, 0.22 * clamp(1.0 - d_shadow)), col)
        d = glyph(x, y)
        if d < 0:
            col = over(hex_color(ink), col)
        return col
    return shade


def glyph_undo(s):
    c = s / 2
    def d(x, y):
        ring = sd_segment_ring(x, y, c + s * 0.04, c + s * 0.04, s * 0.2, s * 0.045, -math.pi * 0.95, math.pi * 0.55)
        head = sd_triangle(x, y, (c - s * 0.29, c - s * 0.15), (c - s * 0.05, c - s * 0.2), (c - s * 0.21, c + s * 0.06))
        return min(ring, head)
    return d


def glyph_reset(s):
    c = s / 2
    def d(x, y):
        ring = sd_segment_ring(x, y, c, c, s * 0.2, s * 0.045, -math.pi * 0.3, math.pi * 1.35)
        head = sd_triangle(x, y, (c + s * 0.1, c - s * 0.3), (c + s * 0.3, c - s * 0.14), (c + s * 0.06, c - s * 0.06))
        return min(ring, head)
    return d


def glyph_addpillar(s):
    c = s / 2
    def d(x, y):
        pillar = sd_round_box(x, y, c - s * 0.08, c + s * 0.06, s * 0.09, s * 0.24, s * 0.04)
        base = sd_round_box(x, y, c - s * 0.08, c + s * 0.29, s * 0.17, s * 0.04, s * 0.03)
        plus = min(sd_round_box(x, y, c + s * 0.2, c - s * 0.14, s * 0.11, s * 0.035, s * 0.02),
                   sd_round_box(x, y, c + s * 0.2, c - s * 0.14, s * 0.035, s * 0.11, s * 0.02))
        return min(pillar, base, plus)
    return d


def glyph_hint(s):
    # A light bulb: round glass, a neck and two bands of the screw base.
    c = s / 2
    def d(x, y):
        glass = sd_circle(x, y, c, c - s * 0.08, s * 0.19)
        neck = sd_round_box(x, y, c, c + s * 0.1, s * 0.1, s * 0.06, s * 0.02)
        band1 = sd_round_box(x, y, c, c + s * 0.2, s * 0.085, s * 0.025, s * 0.02)
        band2 = sd_round_box(x, y, c, c + s * 0.27, s * 0.06, s * 0.025, s * 0.02)
        return min(glass, neck, band1, band2)
    return d


def glyph_menu(s):
    c = s / 2
    def d(x, y):
        return min(sd_capsule(x, y, c - s * 0.2, c + k * s * 0.15, c + s * 0.2, c + k * s * 0.15, s * 0.045)
                   for k in (-1, 0, 1))
    return d


def glyph_shop(s):
    c = s / 2
    def d(x, y):
        bag = sd_round_box(x, y, c, c + s * 0.08, s * 0.23, s * 0.19, s * 0.05)
        handle = sd_segment_ring(x, y, c, c - s * 0.1, s * 0.11, s * 0.035, math.pi, 2 * math.pi)
        return min(bag, handle)
    return d


def glyph_gear(s):
    c = s / 2
    def d(x, y):
        angle = math.atan2(y - c, x - c)
        tooth = 0.5 + 0.5 * math.cos(angle * 8)
        body = math.hypot(x - c, y - c) - (s * 0.21 + s * 0.07 * clamp((tooth - 0.35) * 3))
        hole = s * 0.09 - math.hypot(x - c, y - c)
        return max(body, hole)
    return d


def glyph_sliders(s):
    c = s / 2
    def d(x, y):
        lines = min(sd_capsule(x, y, c - s * 0.22, c + k * s * 0.13, c + s * 0.22, c + k * s * 0.13, s * 0.025)
                    for k in (-1, 1))
        knobs = min(sd_circle(x, y, c + s * 0.1, c - s * 0.13, s * 0.07), sd_circle(x, y, c - s * 0.1, c + s * 0.13,
                                                                                   s * 0.07))
        return min(lines, knobs)
    return d


def glyph_podium(s):
    c = s / 2
    def d(x, y):
        bars = [(-0.17, 0.1), (0.0, -0.06), (0.17, 0.04)]
        low = c + s * 0.26
        return min(sd_round_box(x, y, c + bx * s, (low + c + by * s) / 2, s * 0.075, (low - (c + by * s)) / 2, s * 0.02)
                   for bx, by in bars)
    return d


def glyph_share(s):
    c = s / 2
    pts = [(c + s * 0.16, c - s * 0.18), (c - s * 0.16, c), (c + s * 0.16, c + s * 0.18)]
    def d(x, y):
        dots = min(sd_circle(x, y, px, py, s * 0.075) for px, py in pts)
        links = min(sd_capsule(x, y, pts[1][0], pts[1][1], px, py, s * 0.025) for px, py in (pts[0], pts[2]))
        return min(dots, links)
    return d


def glyph_star(s):
    c = s / 2
    return lambda x, y: sd_star(x, y, c, c + s * 0.02, s * 0.27, s * 0.12)


BLUE = ("#6EC6FF", "#1E88E5", "#0D47A1")
GOLD = ("#FFE082", "#FFA726", "#B45F06")
INK_DARK = "#4E2A04"


def nav_button(glyph, size=112):
    return glyph_on(round_button(size, *BLUE), glyph(size), "#FFFFFF")


def aid_button(glyph, size=128):
    return glyph_on(round_button(size, *GOLD), glyph(size), INK_DARK, "#FFFFFF")


def red_dot(x, y):
    d = sd_circle(x, y, 16, 16, 14)
    return layered(fill(d, hex_color("#FFFFFF"), 1.0), fill(d + 3, hex_color("#E53935"), 1.0))


def ads_icon(x, y):
    # A small video badge: a red rounded box with a white play triangle.
    box = sd_round_box(x, y, 32, 32, 29, 22, 8)
    play = sd_triangle(x, y, (25, 20), (25, 44), (44, 32))
    col = fill(box, hex_color("#E53935"), 1.0)
    if box < -2.5 and y < 28:
        col = over(hex_color("#FFFFFF", 0.18), col)
    return layered(col, fill(play, hex_color("#FFFFFF"), 1.0)) if col[3] > 0 else col


def coin(size):
    c = size / 2
    def shade(x, y):
        d = sd_circle(x, y, c, c, c - 2)
        if d > 1:
            return (0.0, 0.0, 0.0, 0.0)
        t = clamp((y - 2) / (size - 4))
        face = mix(hex_color("#FFF176"), hex_color("#F9A825"), t)
        col = fill(d, hex_color("#C17900"), 1.0)
        if d < -size * 0.06:
            col = face
        inner = sd_circle(x, y, c, c, c * 0.68)
        if abs(inner) < size * 0.025:
            col = over(hex_color("#E08E00", 0.8), col)
        star = sd_star(x, y, c, c + size * 0.02, c * 0.42, c * 0.19)
        if star < 0:
            col = over(hex_color("#FFE57F"), col)
        elif star < size * 0.03:
            col = over(hex_color("#C17900", 0.8), col)
        return col
    return shade


def gift_box(open_lid):
    def shade(x, y):
        body = sd_round_box(x, y, 64, 86, 44, 32, 6)
        lid_y = 44 if not open_lid else 30
        lid = sd_round_box(x, y, 64 if not open_lid else 56, lid_y, 50, 13, 6)
        ribbon_v = abs(x - 64) - 9
        col = (0.0, 0.0, 0.0, 0.0)
        if open_lid:
            glow = math.exp(-(((x - 64) / 40) ** 2 + ((y - 54) / 26) ** 2))
            col = (1.0, 0.95, 0.6, clamp(glow * 0.9))
            for k in range(-2, 3):
                ray = abs((x - 64) - k * (58 - y) * 0.5) - 3
                if y < 58 and ray < 0:
                    col = over((1.0, 0.93, 0.55, clamp((58 - y) / 50) * 0.8), col)
        if body < 0:
            col = hex_color("#E53935") if y > 60 else hex_color("#EF5350")
            if ribbon_v < 0:
                col = hex_color("#FFD54F")
        elif body < 2:
            col = over(hex_color("#8E1B1B"), col)
        if not open_lid:
            bow = min(sd_circle(x, y, 50, 22, 12), sd_circle(x, y, 78, 22, 12))
            if bow < 0:
                col = hex_color("#FFCA28") if bow < -3 else hex_color("#C79100")
        if lid < 0:
            col = hex_color("#C62828")
            if ribbon_v < 0 and not open_lid:
                col = hex_color("#FFCA28")
        elif lid < 2:
            col = hex_color("#7F1010")
        return col
    return shade


def card_bg(top, bottom, rim):
    def shade(x, y):
        d = sd_round_box(x, y, 64, 64, 60, 60, 18)
        if d > 1:
            return (0.0, 0.0, 0.0, 0.0)
        t = clamp(y / 128)
        col = mix(hex_color(top), hex_color(bottom), t)
        angle = math.atan2(y - 58, x - 64)
        rays = 0.5 + 0.5 * math.cos(angle * 12)
        col = over((1.0, 1.0, 1.0, 0.12 * rays * clamp(1 - math.hypot(x - 64, y - 58) / 80)), col)
        if d > -4:
            col = hex_color(rim)
        return fill(d, col, 1.0)
    return shade


def glyph_colour(glyph, size, colour, outline):
    g = glyph(size)
    def shade(x, y):
        d = g(x, y)
        return layered(fill(d - 3, hex_color(outline), 1.0), fill(d, hex_color(colour), 1.0))
    return shade


def coin_stack(x, y):
    col = (0.0, 0.0, 0.0, 0.0)
    face = coin(56)
    # Three coins, the front one last; each shade takes the point relative to its coin's corner.
    for left, top in ((4, 20), (44, 12), (26, 50)):
        c = face(x - left, y - top)
        if c[3] > 0:
            col = over(c, col)
    return col


def emoji_face(kind):
    def shade(x, y):
        d = sd_circle(x, y, 64, 64, 58)
        if kind == "heart":
            # Two circles and a triangle make the heart.
            d = min(sd_circle(x, y, 44, 48, 26), sd_circle(x, y, 84, 48, 26),
                    sd_triangle(x, y, (20, 58), (108, 58), (64, 112)))
            base = mix(hex_color("#FF6F91"), hex_color("#D81B60"), clamp(y / 120))
        elif kind == "star":
            d = sd_star(x, y, 64, 68, 62, 28)
            base = mix(hex_color("#FFE57F"), hex_color("#FFA000"), clamp(y / 120))
        else:
            base = mix(hex_color("#FFE066"), hex_color("#FFB300"), clamp(y / 120))
        if d > 1:
            return (0.0, 0.0, 0.0, 0.0)
        col = fill(d, hex_color("#8D5A00" if kind != "heart" else "#880E4F"), 1.0)
        if d < -3:
            col = base
        ink = hex_color("#3B2A1A")
        eyes = min(sd_capsule(x, y, 46, 52, 46, 60, 6), sd_capsule(x, y, 82, 52, 82, 60, 6))
        mouth = sd_segment_ring(x, y, 64, 66, 20, 4, math.pi * 0.15, math.pi * 0.85)
        if kind == "star":
            eyes = min(sd_capsule(x, y, 52, 62, 52, 68, 4.5), sd_capsule(x, y, 76, 62, 76, 68, 4.5))
            mouth = sd_segment_ring(x, y, 64, 74, 11, 3.5, math.pi * 0.15, math.pi * 0.85)
        if kind == "heart":
            eyes = min(sd_capsule(x, y, 48, 56, 48, 62, 5), sd_capsule(x, y, 80, 56, 80, 62, 5))
            mouth = sd_segment_ring(x, y, 64, 70, 13, 3.5, math.pi * 0.15, math.pi * 0.85)
            ink = hex_color("#FFFFFF")
        if min(eyes, mouth) < 0 and d < -3:
            col = ink
        cheek = min(sd_circle(x, y, 36, 76, 8), sd_circle(x, y, 92, 76, 8))
        if kind == "smile" and cheek < 0 and d < -3:
            col = over(hex_color("#FF7043", 0.45), col)
        return col
    return shade


def popup(width, height, radius=22):
    """A dark blue panel with a gold rim."""
    def shade(x, y):
        d = sd_round_box(x, y, width / 2, height / 2, width / 2 - 4, height / 2 - 4, radius)
        if d > 1:
            return (0.0, 0.0, 0.0, 0.0)
        col = mix(hex_color("#3A4F8C"), hex_color("#22305A"), clamp(y / height))
        if d > -4:
            col = hex_color("#FFCA28")
        return fill(d, col, 1.0)
    return shade


def close_button(x, y):
    # A round grey button with a white cross.
    d = sd_circle(x, y, 32, 32, 29)
    col = layered(fill(d, hex_color("#5F6B7A"), 1.0), fill(d + 4, hex_color("#8A97A8"), 1.0))
    cross = min(sd_capsule(x, y, 22, 22, 42, 42, 4.5), sd_capsule(x, y, 42, 22, 22, 42, 4.5))
    return over(fill(cross, hex_color("#FFFFFF"), 1.0), col) if col[3] > 0 else col


def wide_button(top, bottom, lip):
    def shade(x, y):
        lip_d = sd_round_box(x, y, 130, 43, 126, 36, 30)
        face = sd_round_box(x, y, 130, 38, 126, 35, 30)
        col = fill(lip_d, hex_color(lip), 1.0)
        if face < 0:
            col = mix(hex_color(top), hex_color(bottom), clamp((y - 4) / 70))
            if face > -3 and y < 40:
                col = over(hex_color("#FFFFFF", 0.4), col)
        return col
    return shade

def in_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star_points(cx, cy, outer, inner):
    points = []
    for k in range(10):
        angle = -math.pi / 2 + k * math.pi / 5
        r = outer if k % 2 == 0 else inner
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


def face_base(x, y):
    # A round yellow face with a darker rim and a soft light on the upper left; 192 box.
    d = math.hypot(x - 96, y - 96) - 84
    if d > 0:
        return None
    t = clamp((y - 12) / 168)
    top, bottom = hex_color("#FFE066"), hex_color("#F7B733")
    col = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3)) + (1.0,)
    shine = 0.35 * math.exp(-(((x - 62) / 34) ** 2 + ((y - 50) / 22) ** 2))
    col = over((1.0, 1.0, 1.0, shine), col)
    if d > -5:
        col = hex_color("#D98E04")
    return col


def in_arc(x, y, cx, cy, r, width, lower):
    # A stroke along half a circle: the lower half (a smile) or the upper half (a frown).
    if (y < cy) if lower else (y > cy):
        return False
    return abs(math.hypot(x - cx, y - cy) - r) < width


STARS = (star_points(64, 78, 26, 11), star_points(128, 78, 26, 11))


def emoji_stars(x, y):
    # Star-struck: two red stars for eyes and a wide open smile.
    col = face_base(x, y)
    if col is None:
        return (0.0, 0.0, 0.0, 0.0)
    for star in STARS:
        if in_polygon(x, y, star):
            col = hex_color("#E53935")
    mouth = math.hypot((x - 96) / 46, (y - 120) / 34)
    if y > 120 and mouth < 1.0:
        col = hex_color("#6D2A1A")
        if math.hypot((x - 96) / 26, (y - 150) / 10) < 1.0:
            col = hex_color("#FF7A7A")
    return col


def emoji_cry(x, y):
    # Crying: eyes squeezed shut, a frown, and two streams of tears down the cheeks.
    col = face_base(x, y)
    tear = hex_color("#4FC3F7", 0.95)
    for cx in (64, 128):
        if col is not None and in_arc(x, y, cx, 84, 16, 3.5, False):
            col = hex_color("#5D4037")
        # The stream runs from under the eye over the rim of the face.
        if abs(x - cx) < 9 and 88 < y < 176 and math.hypot(x - 96, y - 96) < 92:
            col = over(tear, col if col is not None else (0.0, 0.0, 0.0, 0.0))
        if math.hypot(x - cx, y - 176) < 12:
            col = over(tear, col if col is not None else (0.0, 0.0, 0.0, 0.0))
    if col is None:
        return (0.0, 0.0, 0.0, 0.0)
    if in_arc(x, y, 96, 158, 26, 4, False):
        col = hex_color("#5D4037")
    return col


def emoji_beg(x, y):
    # Pleading: raised brows, big shining eyes and a small wobbly mouth.
    col = face_base(x, y)
    if col is None:
        return (0.0, 0.0, 0.0, 0.0)
    brown = hex_color("#5D4037")
    for cx, tilt in ((62, 1), (130, -1)):
        if sd_capsule(x, y, cx - 18, 46 + tilt * 8, cx + 18, 46 - tilt * 8, 3.5) < 0:
            col = brown
        e = math.hypot((x - cx) / 24, (y - 88) / 28)
        if e < 1.0:
            col = hex_color("#FFFFFF") if e > 0.86 else hex_color("#3E2723")
            if math.hypot(x - (cx - 8), y - 78) < 8 or math.hypot(x - (cx + 8), y - 100) < 4:
                col = hex_color("#FFFFFF")
    if sd_capsule(x, y, 80, 148, 112, 148, 3.5) < 0 and abs(x - 96) > 4:
        col = brown
    if in_arc(x, y, 96, 148, 6, 3.5, False):
        col = brown
    return col


def capsule_plate(width, height):
    """A white capsule with a faint light rim on top, tinted by the image's colour where it is used."""
    r = height / 2 - 1

    def shade(x, y):
        d = sd_capsule(x, y, r + 1, height / 2, width - r - 1, height / 2, r)
        col = fill(d, (1.0, 1.0, 1.0, 1.0), 1.0)
        if col[3] > 0 and d > -2.5 and y < height / 2:
            col = (1.0, 1.0, 1.0, col[3])
        elif col[3] > 0:
            col = (0.86, 0.86, 0.86, col[3]) if y > height * 0.62 else col
        return col
    return shade


def plate(width, height, radius):
    """A white rounded plate with a light top rim and a soft darker lower band, for tinting."""
    def shade(x, y):
        d = sd_round_box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, radius)
        col = fill(d, (0.9, 0.9, 0.9, 1.0), 1.0)
        if col[3] > 0 and d > -3:
            col = (1.0, 1.0, 1.0, col[3]) if y < height / 2 else (0.7, 0.7, 0.7, col[3])
        return col
    return shade


def slot_frame(width, height, radius):
    """Grey corners outside a rounded square and nothing inside: laid over a square picture, rounds it."""
    def shade(x, y):
        d = sd_round_box(x, y, width / 2, height / 2, width / 2, height / 2, radius)
        return (0.9, 0.9, 0.9, clamp(0.5 + d))
    return shade


def glyph_stopwatch(s):
    c = s / 2
    def d(x, y):
        cy = c + s * 0.04
        ring = abs(math.hypot(x - c, y - cy) - s * 0.23) - s * 0.045
        knob = sd_capsule(x, y, c, cy - s * 0.29, c, cy - s * 0.33, s * 0.05)
        minute = sd_capsule(x, y, c, cy, c, cy - s * 0.13, s * 0.035)
        second = sd_capsule(x, y, c, cy, c + s * 0.1, cy + s * 0.05, s * 0.035)
        return min(ring, knob, minute, second)
    return d


def glyph_back(s):
    c = s / 2
    def d(x, y):
        shaft = sd_capsule(x, y, c - s * 0.2, c, c + s * 0.2, c, s * 0.05)
        upper = sd_capsule(x, y, c - s * 0.2, c, c - s * 0.04, c - s * 0.16, s * 0.05)
        lower = sd_capsule(x, y, c - s * 0.2, c, c - s * 0.04, c + s * 0.16, s * 0.05)
        return min(shaft, upper, lower)
    return d


PURPLE = ("#CE93D8", "#8E24AA", "#4A148C")


def badge(fill_top, fill_bottom, rim, glyph):
    """A round badge of 96 pixels with a gradient face, a darker rim and a white glyph with a soft shadow."""
    def shade(x, y):
        outer = sd_circle(x, y, 48, 48, 44)
        face = sd_circle(x, y, 48, 46, 38)
        col = fill(outer, hex_color(rim), 1.0)
        if face < 0.5:
            t = clamp((y - 8) / 76)
            col = over(fill(face, mix(hex_color(fill_top), hex_color(fill_bottom), t), 1.0), col)
        d_shadow = glyph(x, y - 2.5)
        if d_shadow < 1.0 and outer < 0:
            col = over(hex_color("#000000", 0.25 * clamp(1.0 - d_shadow)), col)
        d = glyph(x, y)
        if d < 0.5:
            col = over(fill(d, hex_color("#FFFFFF"), 1.0), col)
        return col
    return shade


def video_frame(width, height):
    """The stand-in video's picture: a board of ringed pillars at dusk with a round play mark over it."""
    def shade(x, y):
        u, v = x / width, y / height
        sky = mix(hex_color("#FF9E6D"), hex_color("#6A4C93"), clamp(v * 1.3))
        col = over((1.0, 0.92, 0.7, 0.5 * math.exp(-(((u - 0.5) / 0.35) ** 2 + ((v - 0.25) / 0.2) ** 2))), sky)
        ground = v > 0.72
        if ground:
            col = mix(hex_color("#8D6E63"), hex_color("#5D4037"), clamp((v - 0.72) / 0.28))
        rings = ("#E53935", "#1E88E5", "#FDD835", "#43A047")
        for k, cx in enumerate((0.22, 0.41, 0.59, 0.78)):
            px, py = x - cx * width, y
            base = 0.74 * height
            pillar = sd_round_box(px, py, 0, base - 0.2 * height, 0.025 * width, 0.2 * height, 4)
            if pillar < 0:
                col = hex_color("#EBD3B0") if px < 0.01 * width else hex_color("#CDB089")
            for r in range(3 - (k % 2)):
                ry = base - (0.05 + r * 0.085) * height
                ring = sd_round_box(px, py, 0, ry, 0.07 * width, 0.035 * height, 0.03 * height)
                if ring < 0:
                    c = hex_color(rings[(k + r) % 4])
                    col = c if py < ry else tuple(ch * 0.8 for ch in c[:3]) + (1.0,)
            plate = sd_round_box(px, py, 0, base + 0.01 * height, 0.09 * width, 0.018 * height, 0.015 * height)
            if plate < 0:
                col = hex_color("#D7C3A3")
        play = sd_circle(x, y, width * 0.5, height * 0.42, height * 0.16)
        if play < 0:
            col = over((0.0, 0.0, 0.0, 0.35), col)
            tri = sd_triangle(x, y, (width * 0.48, height * 0.34), (width * 0.48, height * 0.5),
                              (width * 0.535, height * 0.42))
            if tri < 0:
                col = hex_color("#FFFFFF")
        elif play < 4:
            col = over((1.0, 1.0, 1.0, 0.9), col)
        return col
    return shade


def glyph_tick(x, y):
    return min(sd_capsule(x, y, 28, 50, 42, 64, 7), sd_capsule(x, y, 42, 64, 68, 32, 7))


def glyph_cross(x, y):
    return min(sd_capsule(x, y, 32, 30, 64, 62, 7), sd_capsule(x, y, 64, 30, 32, 62, 7))


def question_card(x, y):
    # The face of a hidden figure: a white question mark on a slate disc with a light rim, 128 pixels.
    disc = sd_circle(x, y, 64, 64, 60)
    col = fill(disc, hex_color("#ECEFF1"), 1.0)
    inner = sd_circle(x, y, 64, 64, 53)
    if inner < 0.5:
        col = over(fill(inner, mix(hex_color("#607D8B"), hex_color("#37474F"), clamp((y - 10) / 108)), 1.0), col)
    hook = sd_segment_ring(x, y, 64, 48, 20, 8, -math.pi * 1.05, math.pi * 0.5)
    stem = sd_capsule(x, y, 64, 68, 64, 80, 8)
    dot = sd_circle(x, y, 64, 100, 9)
    d = min(hook, stem, dot)
    if d < 0.5 and inner < 0:
        col = over(fill(d, hex_color("#FFFFFF"), 1.0), col)
    return col


GROUND_PICTURE = 192


def ground_surface(surface):
    """A ground style's surface over the whole picture, repeating seamlessly at its edges."""
    def shade(x, y):
        return surface((x / GROUND_PICTURE) % 1.0, (y / GROUND_PICTURE) % 1.0) + (1.0,)
    return shade


PICTURES = {
    "guide_hand": (128, 128, hand),
    "guide_highlight": (128, 128, highlight),
    "loading": (128, 128, loading),
    "start_button": (480, 160, button),
    "btn_stepback": (128, 128, aid_button(glyph_undo)),
    "btn_reset": (128, 128, aid_button(glyph_reset)),
    "btn_addpillar": (128, 128, aid_button(glyph_addpillar)),
    "btn_hint": (128, 128, aid_button(glyph_hint)),
    "btn_menu": (112, 112, nav_button(glyph_menu)),
    "btn_shop": (112, 112, nav_button(glyph_shop)),
    "btn_settings": (112, 112, nav_button(glyph_gear)),
    "btn_traditional": (112, 112, nav_button(glyph_sliders)),
    "btn_leaderboard": (112, 112, nav_button(glyph_podium)),
    "btn_share": (112, 112, nav_button(glyph_share)),
    "btn_subscription": (112, 112, nav_button(glyph_star)),
    "red_dot": (32, 32, red_dot),
    "ads_icon": (64, 64, ads_icon),
    "coin": (64, 64, coin(64)),
    "gift_closed": (128, 128, gift_box(False)),
    "gift_open": (128, 128, gift_box(True)),
    "gift_bg_blue": (128, 128, card_bg("#7986CB", "#3949AB", "#C5CAE9")),
    "gift_bg_green": (128, 128, card_bg("#81C784", "#2E7D32", "#C8E6C9")),
    "gift_bg_gold": (128, 128, card_bg("#FFD54F", "#F57F17", "#FFF8E1")),
    "gift_addpillar": (112, 112, glyph_colour(glyph_addpillar, 112, "#FFFFFF", "#1A237E")),
    "gift_stepback": (112, 112, glyph_colour(glyph_undo, 112, "#FFFFFF", "#1B5E20")),
    "gift_money": (112, 112, coin_stack),
    "emoji_smile": (128, 128, emoji_face("smile")),
    "emoji_star": (128, 128, emoji_face("star")),
    "emoji_heart": (128, 128, emoji_face("heart")),
    "btn_challenge": (128, 128, glyph_on(round_button(128, *PURPLE), glyph_stopwatch(128), "#FFFFFF")),
    "btn_back_challenge": (112, 112, nav_button(glyph_back)),
    "btn_wide_gold": (260, 80, wide_button("#FFE082", "#FFA726", "#B45F06")),
    "btn_wide_grey": (260, 80, wide_button("#CFD8DC", "#90A4AE", "#546E7A")),
    "emoji_stars": (192, 192, emoji_stars),
    "emoji_cry": (192, 192, emoji_cry),
    "emoji_beg": (192, 192, emoji_beg),
    "popup_panel": (300, 112, popup(300, 112)),
    "popup_square": (240, 174, popup(240, 174)),
    "btn_close": (64, 64, close_button),
    "btn_next": (260, 80, wide_button("#9CE36B", "#2E9E44", "#1B6B2C")),
    "pill": (192, 64, capsule_plate(192, 64)),
    "bar": (256, 32, capsule_plate(256, 32)),
    "card_square": (128, 128, plate(128, 128, 26)),
    "card_wide": (192, 118, plate(192, 118, 26)),
    "marker_yes": (96, 96, badge("#81C784", "#2E7D32", "#1B5E20", glyph_tick)),
    "marker_wrong": (96, 96, badge("#E57373", "#C62828", "#7F0000", glyph_cross)),
    "question_card": (128, 128, question_card),
    "ad_video_frame": (320, 180, video_frame(320, 180)),
    # Panels and their buttons in the HUD's look: the same rim, gradient and lipped buttons.
    "panel_tall": (430, 530, popup(430, 530, 30)),
    "panel_short": (430, 310, popup(430, 310, 30)),
    "btn_wide_blue": (260, 80, wide_button("#6EC6FF", "#1E88E5", "#0D47A1")),
    "btn_wide_red": (260, 80, wide_button("#FF8A80", "#E53935", "#8E1B1B")),
    "btn_wide_purple": (260, 80, wide_button("#CE93D8", "#8E24AA", "#4A148C")),
    # The corners a slot's picture shows through rounded, in the slot's own colour (tinted where used).
    "slot_frame": (176, 176, slot_frame(176, 176, 27)),
}
# Each ground style's surface: its shop picture and the texture its material lays in tiles.
PICTURES.update({name: (GROUND_PICTURE, GROUND_PICTURE, ground_surface(surface))
                 for name, surface in grounds.STYLES.items()})


def game_icon(size, full_bleed, content_scale):
    """The web page's icon: three figures of one kind stacked on a pillar, on the page's night blue.
    full_bleed fills the square (maskable and home-screen icons, which the system rounds); content_scale keeps
    the drawing inside the part every mask shows."""
    def shade(x, y):
        u, v = x / size, y / size
        if full_bleed:
            # Well inside everywhere: a distance of 0 would be the soft edge, half covered.
            back = -float(size)
        else:
            back = sd_round_box(u, v, 0.5, 0.5, 0.5, 0.5, 0.18) * size
        col = fill(back, mix(hex_color("#2A3656"), hex_color("#1B2233"), clamp(v)), 1.0)
        if col[3] <= 0:
            return col
        # Drawing space around the centre, shrunk for masks.
        qx, qy = 0.5 + (u - 0.5) / content_scale, 0.5 + (v - 0.5) / content_scale
        unit = size * content_scale
        base = sd_round_box(qx, qy, 0.5, 0.86, 0.3, 0.05, 0.04) * unit
        pillar = sd_round_box(qx, qy, 0.5, 0.62, 0.2, 0.24, 0.06) * unit
        col = over(fill(pillar, mix(hex_color("#8FA3C8"), hex_color("#5C6F96"), clamp((qx - 0.3) / 0.4)), 1.0), col)
        col = over(fill(base, hex_color("#46557A"), 1.0), col)
        for i, cy in enumerate((0.66, 0.45, 0.24)):
            d = sd_circle(qx, qy, 0.5, cy, 0.12) * unit
            body = mix(hex_color("#FFE082"), hex_color("#FFA726"), clamp((qy - cy + 0.12) / 0.24))
            col = over(fill(d, hex_color("#B45F06"), 1.0), col)
            col = over(fill(d + 0.018 * unit, body, 1.0), col)
            shine = sd_circle(qx, qy, 0.46, cy - 0.045, 0.035) * unit
            col = over(fill(shine, hex_color("#FFFFFF", 0.75), 1.0), col)
        return col
    return shade


# The web page's icons (favicon, home screen, install); drawn into apps/web/icons with --web-icons.
WEB_ICONS = {
    "favicon": (48, 48, game_icon(48, False, 1.0)),
    "icon-192": (192, 192, game_icon(192, False, 1.0)),
    "icon-512": (512, 512, game_icon(512, False, 1.0)),
    # Masks keep a centred circle of 80 % of the side.
    "icon-maskable-512": (512, 512, game_icon(512, True, 0.72)),
    "apple-touch-icon": (180, 180, game_icon(180, True, 0.86)),
}
WEB_ICONS_OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "apps", "web",
                                              "icons"))


DEFAULT_OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "ui",
                                           "pictures"))


def render_one(name):
    width, height, shade = PICTURES[name] if name in PICTURES else WEB_ICONS[name]
    return name, width, height, render(width, height, shade)


def web_icons():
    os.makedirs(WEB_ICONS_OUT, exist_ok=True)
    with multiprocessing.get_context("fork").Pool(min(6, os.cpu_count() or 1)) as pool:
        for name, width, height, rgba in pool.imap_unordered(render_one, list(WEB_ICONS)):
            write_png(os.path.join(WEB_ICONS_OUT, name + ".png"), width, height, rgba)
    print("\n".join(sorted(os.listdir(WEB_ICONS_OUT))))


def main():
    if sys.argv[1:] == ["--web-icons"]:
        web_icons()
        return
    out_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUT
    only = set(sys.argv[2:])
    os.makedirs(out_dir, exist_ok=True)
    items = [name for name in PICTURES if not only or name in only]
    # Workers are forked, so they share the table of shading functions.
    with multiprocessing.get_context("fork").Pool(min(6, os.cpu_count() or 1)) as pool:
        for name, width, height, rgba in pool.imap_unordered(render_one, items):
            write_png(os.path.join(out_dir, name + ".png"), width, height, rgba)
    if out_dir == DEFAULT_OUT:
        catalog.register(items)
    if only and "launch_backdrop" not in only:
        return
    # The backdrop is smooth: drawn small at one sample and stretched by the interface.
    global SUPER
    SUPER = 1
    write_png(os.path.join(out_dir, "launch_backdrop.png"), 108, 192,
              render(108, 192, lambda x, y: backdrop(x * 10, y * 10)))
    print("\n".join(sorted(os.listdir(out_dir))))


if __name__ == "__main__":
    main()
