#!/usr/bin/env python3
"""Searches twelve figure colours that stay apart for colour-blind players.

Every pair of kinds must keep a CIEDE2000 difference of at least the target under normal vision and under
simulated protanopia, deuteranopia and tritanopia (full-severity dichromat matrices applied to linear sRGB).
The search is a seeded hill climb on the smallest pairwise difference; it prints the colours as hex, ready
for game/config/AccessiblePalette.cpp. Run: python3 tools/cvdpalette/search.py [seed] [iterations]
"""
import math
import random
import sys

# Full-severity simulation matrices for linear RGB (protanopia, deuteranopia, tritanopia).
MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
TARGET = 20.0


def linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab_of_linear(r, g, b):
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1.0 / 3.0) if t > 216.0 / 24389.0 else (24389.0 / 27.0 * t + 16.0) / 116.0

    fx, fy, fz = f(x), f(y), f(z)
    return (116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz))


def views(rgb):
    """Lab under normal vision and each simulation, for an sRGB colour in 0..255."""
    lin = [linear(c / 255.0) for c in rgb]
    out = [lab_of_linear(*lin)]
    for m in MATRICES.values():
        sim = [min(1.0, max(0.0, sum(m[i][j] * lin[j] for j in range(3)))) for i in range(3)]
        out.append(lab_of_linear(*sim))
    return out


def ciede2000(lab1, lab2):
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c1 = math.hypot(a1, b1)
    c2 = math.hypot(a2, b2)
    cbar7 = ((c1 + c2) / 2.0) ** 7
    g = 0.5 * (1.0 - math.sqrt(cbar7 / (cbar7 + 25.0 ** 7)))
    a1p, a2p = (1.0 + g) * a1, (1.0 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360.0 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360.0 if c2p else 0.0
    dl = l2 - l1
    dc = c2p - c1p
    if c1p * c2p == 0.0:
        dh = 0.0
    else:
        dh = h2p - h1p
        if dh > 180.0:
            dh -= 360.0
        elif dh < -180.0:
            dh += 360.0
    dhh = 2.0 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2.0))
    lbar = (l1 + l2) / 2.0
    cbarp = (c1p + c2p) / 2.0
    if c1p * c2p == 0.0:
        hbar = h1p + h2p
    elif abs(h1p - h2p) <= 180.0:
        hbar = (h1p + h2p) / 2.0
    elif h1p + h2p < 360.0:
        hbar = (h1p + h2p + 360.0) / 2.0
    else:
        hbar = (h1p + h2p - 360.0) / 2.0
    t = (1.0 - 0.17 * math.cos(math.radians(hbar - 30.0)) + 0.24 * math.cos(math.radians(2.0 * hbar))
         + 0.32 * math.cos(math.radians(3.0 * hbar + 6.0)) - 0.20 * math.cos(math.radians(4.0 * hbar - 63.0)))
    sl = 1.0 + 0.015 * (lbar - 50.0) ** 2 / math.sqrt(20.0 + (lbar - 50.0) ** 2)
    sc = 1.0 + 0.045 * cbarp
    sh = 1.0 + 0.015 * cbarp * t
    cbarp7 = cbarp ** 7
    rt = (-2.0 * math.sqrt(cbarp7 / (cbarp7 + 25.0 ** 7))
          * math.sin(math.radians(60.0 * math.exp(-(((hbar - 275.0) / 25.0) ** 2)))))
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


def pair_min(va, vb):
    return min(ciede2000(x, y) for x, y in zip(va, vb))


def worst(colours, vs):
    return min(pair_min(vs[i], vs[j]) for i in range(len(colours)) for j in range(i + 1, len(colours)))


def score_of(colours, vs):
    """The smallest difference first; among equals, more room on the other close pairs."""
    ds = [pair_min(vs[i], vs[j]) for i in range(len(colours)) for j in range(i + 1, len(colours))]
    return min(ds) + 0.002 * sum(min(d, TARGET + 6.0) for d in ds)


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    iterations = int(sys.argv[2]) if len(sys.argv) > 2 else 40000
    rng = random.Random(seed)
    colours = [tuple(rng.randrange(256) for _ in range(3)) for _ in range(12)]
    vs = [views(c) for c in colours]
    score = score_of(colours, vs)
    step = 64
    for it in range(iterations):
        i = rng.randrange(12)
        cand = tuple(min(255, max(0, c + rng.randint(-step, step))) for c in colours[i])
        old_c, old_v = colours[i], vs[i]
        colours[i], vs[i] = cand, views(cand)
        s = score_of(colours, vs)
        if s >= score:
            score = s
        else:
            colours[i], vs[i] = old_c, old_v
        if it % 5000 == 4999:
            step = max(4, step // 2 if it > iterations // 2 else step)
    order = sorted(range(12), key=lambda k: views(colours[k])[0][0])
    print("smallest difference %.2f (target %.1f)" % (worst(colours, vs), TARGET))
    for k in order:
        print("#%02X%02X%02X" % colours[k])


if __name__ == "__main__":
    main()
