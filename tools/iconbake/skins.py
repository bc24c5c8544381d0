#!/usr/bin/env python3
"""Writes every figure skin: the 12 model templates of each skin into content/models, their catalog
entries, and the skins' entries under "Players" in content/config/GameConfig.json.

Figures are beads threaded on their pillar: the pillar (0.68 across) runs through a hole of BORE radius, so
no part of a figure sits inside the pillar or its open mouth, and every figure reaches well past the pillar on
both sides. Figures stack 0.36 apart, so every model stays under 0.32 high (clear of the pillar's rim) and between 0.74 and 1.3 across.
A model is one mesh on its root node: the question look covers only the root's renderer, so a part on a
child node would give a hidden figure's kind away. Within a skin, kinds differ by their outline as seen by
the board camera (the default skin by outline alone); the FigureModelContent test holds them to all of it.
Run: python3 tools/iconbake/skins.py
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
KINDS = "ABCDEFGHIJKL"
# 250 * 1.3^k in 32-bit floats, truncated: what the configuration derives for each index.
PRICES = [250, 325, 422, 549, 714, 928, 1206, 1568, 2039, 2651, 3446, 4480]
# The hole through every bead: the pillar is 0.34 in radius.
BORE = 0.35
# Figures stand 0.36 apart and the pillar's pieces 0.365: a figure 0.32 high ends below the mouth of any pillar.
TALLEST = 0.32


def bead(profile, segments=48, sides=0, star=0.0, lobes=0, lobe_depth=0.0, turn=0, scale=(1.0, 1.0, 1.0)):
    """A bead: `profile` is its outline as (radius, height) points from the bottom up, swept round the pillar."""
    # Points nearer the pillar than the hole allows are pushed out to just past it, and a bead stays under
    # TALLEST so the top one stays under the rim of the pillar's mouth.
    squash = min(1.0, TALLEST / max(y for _, y in profile))
    mesh = {"shape": "Bead", "segments": segments,
            "profile": [[round(max(r, BORE + 0.01), 4), round(y * squash, 4)] for r, y in profile],
            "bore": BORE}
    if sides:
        mesh["sides"] = sides
    if star:
        mesh["star"] = star
    if lobes:
        mesh["lobes"] = lobes
        mesh["lobeDepth"] = lobe_depth
    if turn:
        mesh["turn"] = turn
    mesh["scale"] = [float(v) for v in scale]
    mesh["standOnBase"] = True
    return mesh


def rounded(radius, height, edge, steps=4):
    """A slab of `radius` and `height` whose rims are rounded by `edge`."""
    points = []
    for k in range(steps + 1):
        a = -math.pi / 2 + (math.pi / 2) * k / steps
        points.append((radius - edge + edge * math.cos(a), edge + edge * math.sin(a)))
    for k in range(steps + 1):
        a = (math.pi / 2) * k / steps
        points.append((radius - edge + edge * math.cos(a), height - edge + edge * math.sin(a)))
    return points


def ring(radius=0.5, height=0.32, inner=0.38, steps=12):
    """A doughnut: a half ellipse from the bottom round the outside to the top."""
    reach = radius - inner
    return [(inner + reach * math.cos(a), height / 2 + height / 2 * math.sin(a))
            for a in (-math.pi / 2 + math.pi * k / steps for k in range(steps + 1))]


def ball(radius=0.5, height=0.34, steps=12):
    """The band of a squashed ball that stands clear of the hole."""
    reach = math.acos((BORE + 0.03) / radius)
    half = height / 2 / math.sin(reach)
    return [(radius * math.cos(a), height / 2 + half * math.sin(a))
            for a in (-reach + 2 * reach * k / steps for k in range(steps + 1))]


def slab(radius, height, bevel=0.03):
    return [(radius - bevel, 0.0), (radius, bevel), (radius, height - bevel), (radius - bevel, height)]


def taper(bottom, top, height, foot=0.04):
    """Wide at the foot, narrow at the top (or the other way round when top > bottom)."""
    if top < bottom:
        return [(bottom, 0.0), (bottom, foot), (top, height)]
    return [(bottom, 0.0), (top, height - foot), (top, height)]


def bicone(radius=0.53, height=0.32, rim=0.37):
    return [(rim, 0.0), (radius, height / 2), (rim, height)]


def spool(radius=0.5, waist=0.38, height=0.32):
    return [(radius, 0.0), (radius, 0.05), (waist, height / 2), (radius, height - 0.05), (radius, height)]


def tiers(radii, step):
    """Stacked tiers, widest at the bottom, each `step` high."""
    points = []
    for k, r in enumerate(radii):
        points += [(r, k * step), (r, (k + 1) * step)]
    return points


def dome(radius=0.52, height=0.3, steps=10):
    """Flat underneath, rounded on top."""
    reach = math.acos((BORE + 0.03) / radius)
    return [(radius, 0.0)] + [(radius * math.cos(reach * k / steps), height * math.sin(reach * k / steps) /
                                math.sin(reach)) for k in range(1, steps + 1)]


# Each skin: file prefix, label, icon, presentation index, default flag, shader, and twelve
# (mesh, colour, rotation[, shader]) rows in kind order.
SKINS = [
    ("Classic", "经典", "skin_classic", 0, True, "lit", [
        (bead(ring(0.56, 0.22, 0.4)), "#E53935", [0, 0, 0]),                           # ring
        (bead(slab(0.62, 0.26), sides=4, segments=48), "#1E88E5", [0, 0, 0]),          # square block, corner out
        (bead(taper(0.54, 0.39, 0.32)), "#43A047", [0, 0, 0]),                         # cone
        (bead(rounded(0.52, 0.13, 0.05)), "#FDD835", [0, 0, 0]),                       # flat disc
        (bead(ball(0.5, 0.34)), "#8E24AA", [0, 0, 0]),                                 # ball
        (bead(slab(0.6, 0.28), sides=6), "#FB8C00", [0, 0, 0]),                        # hexagon nut
        (bead(slab(0.64, 0.2, 0.02), sides=5, star=0.62), "#00ACC1", [0, 0, 0]),       # star
        (bead(bicone(0.6, 0.32), sides=4), "#EC407A", [0, 0, 0]),                      # diamond, a corner to each side
        (bead(taper(0.39, 0.55, 0.32)), "#6D4C41", [0, 0, 0]),                         # cup
        (bead(spool(0.52, 0.38, 0.32)), "#C0CA33", [0, 0, 0]),                         # spool
        (bead(rounded(0.47, 0.34, 0.04)), "#3949AB", [0, 0, 0]),                       # drum
        (bead(tiers([0.56, 0.42], 0.16)), "#90A4AE", [0, 0, 0]),                       # two tiers
    ]),
    ("Gem", "宝石", "skin_gem", 3, False, "lit", [
        (bead(bicone(0.56, 0.32), sides=8, turn=22.5), "#E0114F", [0, 0, 0]),                       # ruby
        (bead([(0.48, 0.0), (0.55, 0.07), (0.55, 0.18), (0.44, 0.28)], sides=8), "#1F4FD8", [0, 0, 0]),  # sapphire
        (bead(slab(0.6, 0.24, 0.05), sides=4, turn=45, scale=(1.25, 1.0, 1.0)), "#0FA968", [0, 0, 0]),  # emerald cut
        (bead(taper(0.58, 0.4, 0.32), sides=6), "#FF8F00", [0, 0, 0]),                              # topaz point
        (bead(slab(0.6, 0.2, 0.02), sides=6, star=0.66), "#9B4DDB", [0, 0, 0]),                     # amethyst star
        (bead(slab(0.54, 0.28), sides=6, turn=30), "#4FE3D1", [0, 0, 0]),                           # aquamarine
        (bead(slab(0.74, 0.18, 0.02), sides=3, turn=90), "#8B1E3F", [0, 0, 0]),                     # garnet trillion
        (bead([(0.4, 0.0), (0.55, 0.14), (0.55, 0.18), (0.42, 0.32)], sides=16), "#F9E547", [0, 0, 0]),  # citrine
        (bead(taper(0.4, 0.6, 0.3), sides=4), "#8BC34A", [0, 0, 0]),                                # peridot
        (bead(dome(0.54, 0.3), lobes=5, lobe_depth=0.2), "#F48FB1", [0, 0, 0]),                     # rose quartz
        (bead(tiers([0.6, 0.5, 0.41], 0.1), sides=4), "#37474F", [0, 0, 0]),                       # onyx steps
        (bead(slab(0.6, 0.14, 0.02), sides=8, star=0.76), "#D6F1FF", [0, 0, 0]),                    # diamond burst
    ]),
    ("Fruit", "水果", "skin_fruit", 0, False, "lit", [
        (bead(ball(0.5, 0.34), lobes=2, lobe_depth=0.06), "#D32F2F", [0, 0, 0]),                  # apple
        (bead(rounded(0.54, 0.14, 0.05), lobes=10, lobe_depth=0.08), "#FB8C00", [0, 0, 0]),       # orange slice
        (bead(ball(0.5, 0.3), scale=(1.22, 1.0, 1.0)), "#FDD835", [0, 0, 0]),                     # lemon
        (bead(slab(0.74, 0.22, 0.04), sides=3, turn=90), "#EF5350", [0, 0, 0]),                   # melon wedge
        (bead(rounded(0.46, 0.3, 0.1)), "#9CCC65", [0, 0, 0]),                                    # kiwi
        (bead(spool(0.52, 0.4, 0.3), lobes=8, lobe_depth=0.06), "#8E24AA", [0, 0, 0]),   # grape bunch
        (bead(ball(0.47, 0.26)), "#3949AB", [0, 0, 0]),                                           # blueberry
        (bead(ring(0.54, 0.2, 0.4)), "#FFCA28", [0, 0, 0]),                                       # pineapple ring
        (bead(taper(0.56, 0.39, 0.34), lobes=6, lobe_depth=0.08), "#E91E63", [0, 0, 0]),          # strawberry
        (bead(bicone(0.53, 0.32)), "#FFAB91", [0, 0, 0]),                                         # peach
        (bead(rounded(0.52, 0.3, 0.1)), "#6D4C41", [0, 0, 0]),                         # coconut
        (bead(taper(0.39, 0.54, 0.34)), "#C5E1A5", [0, 0, 0]),                                    # pear
    ]),
    ("Planet", "星球", "skin_planet", 2, False, "lit", [
        (bead(dome(0.54, 0.3), lobes=7, lobe_depth=0.06), "#90A4AE", [0, 0, 0]),          # a cratered rock
        (bead(ball(0.5, 0.34)), "#A5D6A7", [0, 0, 0]),                                    # a veiled world
        (bead(rounded(0.5, 0.3, 0.12)), "#1E88E5", [0, 0, 0]),                            # an ocean world
        (bead(bicone(0.5, 0.3)), "#C62828", [0, 0, 0]),                                   # a rust world
        (bead(spool(0.54, 0.44, 0.32)), "#EF8A3C", [0, 0, 0]),                            # a banded gas giant
        (bead(rounded(0.64, 0.08, 0.03)), "#F48FB1", [0, 0, 0]),                          # a ring
        (bead(rounded(0.56, 0.2, 0.08)), "#80DEEA", [0, 0, 0]),                           # an ice giant
        (bead(ring(0.54, 0.3, 0.4)), "#303F9F", [0, 0, 0]),                               # a deep blue giant
        (bead(dome(0.48, 0.26)), "#F5F5F5", [0, 0, 0]),                                   # a moon
        (bead(slab(0.62, 0.18, 0.02), sides=8, star=0.68), "#FFD600", [0, 0, 0], "unlit"),  # a star: it shines
        (bead(taper(0.39, 0.54, 0.32)), "#E1BEE7", [0, 0, 0]),                            # a comet head
        (bead(slab(0.54, 0.24), sides=5, turn=15), "#5D4037", [0, 0, 0]),                 # an asteroid
    ]),
    ("Sweet", "糖果", "skin_sweet", 1, False, "lit", [
        (bead(ring(0.54, 0.3)), "#F48FB1", [0, 0, 0]),                                    # doughnut
        (bead(tiers([0.5, 0.44, 0.5], 0.1)), "#CE93D8", [0, 0, 0]),                       # macaron
        (bead(taper(0.54, 0.39, 0.34)), "#B0BEC5", [0, 0, 0]),                            # chocolate kiss in foil
        (bead(ball(0.5, 0.26), scale=(1.2, 1.0, 1.0)), "#EF5350", [0, 0, 0]),             # jelly bean
        (bead(dome(0.5, 0.3), sides=8), "#81C784", [0, 0, 0]),                            # gumdrop
        (bead(slab(0.66, 0.3, 0.03), sides=4, turn=45), "#FFFDF7", [0, 0, 0]),             # sugar cube
        (bead(rounded(0.56, 0.1, 0.04)), "#FF7043", [0, 0, 0]),                           # lollipop disc
        (bead(ball(0.5, 0.34)), "#8D6E63", [0, 0, 0]),                                    # chocolate ball
        (bead(slab(0.64, 0.2, 0.03), sides=5, star=0.62), "#FFF176", [0, 0, 0]),          # star candy
        (bead(slab(0.56, 0.2, 0.04), sides=4, turn=45, scale=(1.2, 1.0, 1.0)), "#D4A373", [0, 0, 0]),  # caramel block
        (bead(ring(0.5, 0.2, 0.38), lobes=8, lobe_depth=0.08), "#80CBC4", [0, 0, 0]),     # mint ring
        (bead(taper(0.4, 0.54, 0.3), lobes=12, lobe_depth=0.06), "#FFCCBC", [0, 0, 0]),   # cupcake
    ]),
    ("Neon", "霓虹", "skin_neon", 2, False, "unlit", [
        (bead(ring(0.54, 0.26)), "#FF1744", [0, 0, 0]),
        (bead(slab(0.62, 0.16, 0.02), sides=4), "#2979FF", [0, 0, 0]),
        (bead(slab(0.74, 0.16, 0.02), sides=3, turn=90), "#00E676", [0, 0, 0]),
        (bead(slab(0.56, 0.16, 0.02), sides=6), "#FFEA00", [0, 0, 0]),
        (bead(ball(0.5, 0.32)), "#D500F9", [0, 0, 0]),
        (bead(dome(0.54, 0.3)), "#FF9100", [0, 0, 0]),
        (bead(bicone(0.56, 0.32), sides=6), "#00E5FF", [0, 0, 0]),
        (bead(taper(0.39, 0.56, 0.32)), "#F50057", [0, 0, 0]),
        (bead(spool(0.54, 0.39, 0.32), sides=6, turn=30), "#651FFF", [0, 0, 0]),
        (bead(slab(0.64, 0.18, 0.02), sides=5, star=0.62), "#C6FF00", [0, 0, 0]),
        (bead(rounded(0.46, 0.34, 0.12)), "#1DE9B6", [0, 0, 0]),
        (bead(tiers([0.58, 0.48, 0.4], 0.1)), "#FFFFFF", [0, 0, 0]),
    ]),
    ("Pebble", "鹅卵石", "skin_pebble", 3, False, "lit", [
        (bead(ball(0.5, 0.24), scale=(1.18, 1.0, 1.0)), "#EEEAE2", [0, 20, 0]),
        (bead(rounded(0.5, 0.2, 0.08), lobes=3, lobe_depth=0.08), "#C0583A", [0, 60, 0]),
        (bead(ball(0.5, 0.34)), "#5C7FA3", [0, 0, 0]),
        (bead(dome(0.54, 0.28), sides=5), "#E0B872", [0, 40, 0]),
        (bead(rounded(0.5, 0.14, 0.06)), "#37393B", [0, 0, 0]),
        (bead(spool(0.52, 0.4, 0.3)), "#4CA36A", [0, 0, 0]),
        (bead(rounded(0.46, 0.3, 0.12), scale=(1.2, 1.0, 1.0)), "#C98B8B", [0, 0, 0]),
        (bead(dome(0.52, 0.3), lobes=4, lobe_depth=0.12), "#7A8F3A", [0, 15, 0]),
        (bead(taper(0.54, 0.4, 0.3)), "#6E5A7E", [0, 0, 0]),
        (bead(slab(0.6, 0.22, 0.06), sides=4, turn=45, scale=(1.15, 1.0, 1.0)), "#C7922F", [0, 35, 0]),
        (bead(ring(0.56, 0.2, 0.4)), "#3F8F8A", [0, 0, 0]),
        (bead(taper(0.4, 0.54, 0.3)), "#8E4A2B", [0, 0, 0]),
    ]),
    ("Ice", "冰晶", "skin_ice", 0, False, "transparent", [
        (bead(bicone(0.58, 0.32), sides=8), "#B3E5FCD8", [0, 0, 0]),
        (bead(slab(0.55, 0.28), sides=6, turn=30), "#29B6F6D8", [0, 0, 0]),
        (bead(taper(0.58, 0.4, 0.34), sides=6), "#E1F5FEE0", [0, 0, 0]),
        (bead(slab(0.62, 0.28, 0.02), sides=4), "#0288D1D8", [0, 0, 0]),
        (bead(ring(0.54, 0.3)), "#80DEEAD8", [0, 0, 0]),
        (bead(slab(0.64, 0.18, 0.02), sides=6, star=0.64), "#7E57C2D8", [0, 0, 0]),
        (bead(slab(0.74, 0.2, 0.02), sides=3, turn=90), "#66BB6AD8", [0, 0, 0]),
        (bead(taper(0.4, 0.58, 0.32), sides=6), "#1565C0D8", [0, 0, 0]),
        (bead(rounded(0.5, 0.3, 0.12), lobes=6, lobe_depth=0.08), "#F8BBD0D8", [0, 0, 0]),
        (bead(dome(0.54, 0.3), sides=6), "#FFF59DD8", [0, 0, 0]),
        (bead(spool(0.54, 0.39, 0.32)), "#AB47BCD8", [0, 0, 0]),
        (bead(rounded(0.56, 0.12, 0.04), lobes=6, lobe_depth=0.14), "#FFCC80D8", [0, 0, 0]),
    ]),
]


def write_json(path, data, indent):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=indent, ensure_ascii=False)
        out.write("\n")


def main():
    catalog_path = os.path.join(CONTENT, "catalog.json")
    with open(catalog_path, encoding="utf-8") as f:
        catalog = json.load(f)
    known = {entry["address"] for entry in catalog["assets"]}
    config_path = os.path.join(CONTENT, "config", "GameConfig.json")
    with open(config_path, encoding="utf-8") as f:
        config = json.load(f)

    players = []
    for index, (prefix, label, icon, presentation, default, shader, rows) in enumerate(SKINS):
        if len(rows) != len(KINDS):
            sys.exit(f"{prefix}: {len(rows)} models, expected {len(KINDS)}")
        infos = []
        for kind, row in zip(KINDS, rows):
            mesh, colour, rotation = row[0], row[1], row[2]
            name = f"{prefix}_{kind}"
            if mesh is not None:
                material = {"name": f"{prefix}{kind}", "color": colour}
                own_shader = row[3] if len(row) > 3 else shader
                if own_shader != "lit":
                    material = {"name": material["name"], "shader": own_shader, "color": colour}
                model = {"nodes": [{"name": name, "components": [
                    {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": material}}]}]}
                write_json(os.path.join(CONTENT, "models", name + ".json"), model, 1)
            if name not in known:
                # New models go after the last model already listed, so the catalog stays grouped.
                last = max(i for i, e in enumerate(catalog["assets"]) if e["file"].startswith("models/")
                           and e["kind"] == "template" and e["address"][-2:-1] == "_")
                catalog["assets"].insert(last + 1, {"address": name, "file": f"models/{name}.json",
                                                    "kind": "template"})
                known.add(name)
            infos.append({"Rotation": rotation, "PrefabName": name})
        players.append({"Index": index, "AvailableByDefault": default, "Label": label, "Icon": icon,
                        "Price": PRICES[index], "PrefabInfos": infos, "PrefabsPresentationIndex": presentation})
    config["Players"] = players
    write_json(config_path, config, 2)

    # The catalog keeps one entry a line.
    lines = ",\n".join("    " + json.dumps(entry, ensure_ascii=False) for entry in catalog["assets"])
    with open(catalog_path, "w", encoding="utf-8") as out:
        out.write('{\n  "assets": [\n' + lines + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
