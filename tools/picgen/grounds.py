"""The ground styles' surfaces: each a function of (u, v) in [0, 1) that repeats seamlessly at the edges.

The same surface makes the style's texture (laid in tiles over the board's ground and the shop's preview plate) and
its shop picture, so what the shop shows is what the board gets. Each surface keeps close to its material's old
plain colour on average, so texts and figures over the ground keep their contrast.
"""
import math


def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF)


def _smooth(t):
    return t * t * (3.0 - 2.0 * t)


def noise(u, v, period, seed):
    """Value noise on a lattice of `period` cells across the unit square, wrapping at its edges; 0..1."""
    x, y = u * period, v * period
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = _smooth(x - ix), _smooth(y - iy)
    x0, y0 = ix % period, iy % period
    x1, y1 = (ix + 1) % period, (iy + 1) % period
    a, b = _hash(x0, y0, seed), _hash(x1, y0, seed)
    c, d = _hash(x0, y1, seed), _hash(x1, y1, seed)
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy


def fbm(u, v, period, octaves, seed):
    total, weight, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += weight * noise(u, v, period << o, seed + o * 17)
        norm += weight
        weight *= 0.5
    return total / norm


def rgb(text):
    return (int(text[1:3], 16) / 255, int(text[3:5], 16) / 255, int(text[5:7], 16) / 255)


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(colour, factor):
    return tuple(min(1.0, c * factor) for c in colour)


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def wood(u, v):
    # Four boards running up the picture, each of its own tone, with grain, a seam between boards and one butt joint.
    boards = 4
    x = u * boards
    k = int(x) % boards
    fx = x - int(x)
    tone = _hash(k, 3, 11)
    base = lerp(rgb("#BA9C89"), rgb("#9E806D"), tone)
    # Grain: long wavy lines along the board.
    warp = fbm(u, v, 4, 3, 5 + k) * 3.0
    grain = 0.5 + 0.5 * math.sin((fx * 9.0 + warp + k * 1.7) * math.pi)
    col = shade(base, 0.95 + 0.07 * grain)
    knot = fbm(u, v, 8, 2, 29 + k)
    col = shade(col, 1.0 - 0.08 * clamp((knot - 0.62) * 6.0))
    joint = (_hash(k, 7, 13) + 0.0) % 1.0
    dv = abs(((v - joint + 0.5) % 1.0) - 0.5)
    if fx < 0.035 or fx > 0.965:
        col = shade(base, 0.62)
    elif dv < 0.006:
        col = shade(base, 0.7)
    elif fx < 0.07:
        col = shade(col, 1.06)
    return col


def marble(u, v):
    # Four polished slabs with grey-blue veins and thin seams.
    base = rgb("#EEF1F3")
    turb = fbm(u, v, 4, 4, 41)
    vein = abs(math.sin((u * 2.0 + v * 1.0 + turb * 2.6) * math.pi * 2.0))
    fine = abs(math.sin((u * 3.0 - v * 2.0 + fbm(u, v, 8, 3, 43) * 2.0) * math.pi * 2.0))
    col = lerp(base, rgb("#9FB2BC"), clamp(1.0 - vein * 5.0) * 0.6)
    col = lerp(col, rgb("#B0BEC5"), clamp(1.0 - fine * 10.0) * 0.35)
    cloud = fbm(u, v, 2, 3, 47)
    col = shade(col, 0.97 + 0.05 * cloud)
    su, sv = (u * 2.0) % 1.0, (v * 2.0) % 1.0
    if min(su, 1.0 - su) < 0.006 or min(sv, 1.0 - sv) < 0.006:
        col = rgb("#CFD8DC")
    return col


def meadow(u, v):
    # Grass in patches of light and shade, short blades, and a few small flowers.
    patch = fbm(u, v, 4, 3, 61)
    col = lerp(rgb("#8DBE55"), rgb("#AAD576"), patch)
    cells = 24
    x, y = u * cells, v * cells
    ix, iy = int(x), int(y)
    for dx in (0, -1):
        for dy in (0, -1, 1):
            cx, cy = (ix + dx) % cells, (iy + dy) % cells
            h = _hash(cx, cy, 67)
            bx = ix + dx + 0.2 + 0.6 * _hash(cx, cy, 71)
            by = iy + dy + 0.2 + 0.6 * _hash(cx, cy, 73)
            # A blade leans a little and is about a cell long.
            lean = (h - 0.5) * 0.5
            t = clamp((y - by) / 0.9, -1.0, 1.0)
            if -1.0 < t < 0.0:
                px = bx + lean * t
                width = 0.09 * (1.0 + t)
                if abs(x - px) < width:
                    col = shade(col, 0.82 if h < 0.5 else 1.12)
    flower_cells = 6
    fx, fy = u * flower_cells, v * flower_cells
    jx, jy = int(fx), int(fy)
    if _hash(jx, jy, 79) > 0.7:
        cx = jx + 0.25 + 0.5 * _hash(jx, jy, 83)
        cy = jy + 0.25 + 0.5 * _hash(jx, jy, 89)
        r = math.hypot(fx - cx, fy - cy)
        if r < 0.05:
            col = rgb("#FFF59D")
        elif r < 0.11:
            col = rgb("#FFFFFF") if _hash(jx, jy, 97) > 0.4 else rgb("#F8BBD0")
    return col


def sand(u, v):
    # Soft wind ripples across the picture and a fine grain.
    warp = fbm(u, v, 4, 3, 101) * 1.6
    ripple = 0.5 + 0.5 * math.sin((v * 10.0 + u * 2.0 + warp) * math.pi * 2.0)
    col = lerp(rgb("#F3D2A0"), rgb("#FFE6BF"), ripple)
    grain = noise(u, v, 48, 103)
    col = shade(col, 0.98 + 0.03 * grain)
    if _hash(int(u * 64), int(v * 64), 107) > 0.97:
        col = shade(col, 0.9)
    return col


def slate(u, v):
    # Rough slabs in two staggered rows, each of its own tone, with dark grout.
    rows = 2
    y = v * rows
    row = int(y) % rows
    x = (u * 2.0 + row * 0.5) % 2.0
    col_index = int(x)
    fx, fy = x - col_index, y - int(y)
    tone = _hash(col_index, row, 121)
    base = lerp(rgb("#6E8591"), rgb("#87A0AC"), tone)
    rough = fbm(u, v, 8, 4, 127)
    col = shade(base, 0.9 + 0.2 * rough)
    layer = 0.5 + 0.5 * math.sin((fy * 6.0 + rough * 2.0) * math.pi)
    col = shade(col, 0.97 + 0.05 * layer)
    edge = min(fx, 1.0 - fx) * 2.0, min(fy, 1.0 - fy)
    if min(edge) < 0.018:
        col = rgb("#4A5A63")
    elif min(edge) < 0.03:
        col = shade(col, 1.08)
    return col


def night(u, v):
    # A deep blue with slow clouds of light and scattered stars of a few sizes.
    cloud = fbm(u, v, 3, 4, 141)
    col = lerp(rgb("#33439F"), rgb("#3F50B2"), cloud)
    for cells, seed, size, bright in ((8, 151, 0.08, 1.0), (16, 157, 0.07, 0.8), (32, 163, 0.09, 0.55)):
        x, y = u * cells, v * cells
        ix, iy = int(x), int(y)
        if _hash(ix, iy, seed) < 0.5:
            continue
        cx = ix + 0.2 + 0.6 * _hash(ix, iy, seed + 1)
        cy = iy + 0.2 + 0.6 * _hash(ix, iy, seed + 2)
        dx, dy = abs(x - cx), abs(y - cy)
        # A small four-pointed sparkle.
        d = min(math.hypot(dx, dy), max(dx * 4.0, dy) if dx < dy else max(dy * 4.0, dx))
        glow = clamp(1.0 - d / size) * bright
        if glow > 0.0:
            star = rgb("#FFF8E1") if _hash(ix, iy, seed + 3) > 0.3 else rgb("#FFE082")
            col = lerp(col, star, glow)
    return col


# Each style's picture and its surface.
STYLES = {
    "ground_wood": wood,
    "ground_marble": marble,
    "ground_meadow": meadow,
    "ground_sand": sand,
    "ground_slate": slate,
    "ground_night": night,
}
