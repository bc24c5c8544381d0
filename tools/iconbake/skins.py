#!/usr/bin/env python3
"""Writes every figure skin: the 12 model templates of each skin into content/models, their catalog
entries, and the skins' entries under "Players" in content/config/GameConfig.json.

Figures stack 0.36 apart around their pillar (0.68 across), so every model stays under 0.34 high and
between 0.74 and 1.0 across, or the pillar would hide it. A model is one
mesh on its root node: the question look covers only the root's renderer, so a part on a child node
would give a hidden figure's kind away.
Run: python3 tools/iconbake/skins.py
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
KINDS = "ABCDEFGHIJKL"
# 250 * 1.3^k in 32-bit floats, truncated: what the configuration derives for each index.
PRICES = [250, 325, 422, 549, 714, 928, 1206, 1568, 2039, 2651, 3446, 4480]


def shape(kind, segments=32, scale=(1.0, 0.34, 1.0), turn=0):
    mesh = {"shape": kind}
    if kind != "Box":
        mesh["segments"] = segments
    mesh["scale"] = [float(v) for v in scale]
    if turn:
        mesh["turn"] = turn
    mesh["standOnBase"] = True
    return mesh


# Each skin: file prefix, label, icon, presentation index, default flag, shader, and twelve
# (mesh, colour, rotation) rows in kind order. Classic keeps its models as they are.
SKINS = [
    ("Classic", "经典", "skin_classic", 0, True, None, [
        (None, None, [0, 0, 0]),
        (None, None, [0, 30, 0]),
        (None, None, [0, 0, 0]),
        (None, None, [0, 0, 0]),
        (None, None, [0, 0, 0]),
        (None, None, [0, 0, 0]),
        (None, None, [0, 0, 0]),
        (None, None, [0, 15, 0]),
        (None, None, [0, 0, 0]),
        (None, None, [0, 0, 0]),
        (None, None, [0, 0, 0]),
        (None, None, [0, 0, 0]),
    ]),
    ("Gem", "宝石", "skin_gem", 3, False, "lit", [
        (shape("Sphere", 4, (0.95, 0.34, 0.95), 45), "#E0114F", [0, 20, 0]),   # ruby, an octahedron
        (shape("Cylinder", 8, (0.92, 0.28, 0.92), 22.5), "#1F4FD8", [0, 0, 0]),  # sapphire, octagon cut
        (shape("Box", 0, (0.9, 0.28, 0.74)), "#0FA968", [0, 25, 0]),           # emerald cut
        (shape("Cone", 6, (0.96, 0.34, 0.96)), "#FF8F00", [0, 0, 0]),          # topaz point
        (shape("Sphere", 6, (1.12, 0.34, 1.12)), "#9B4DDB", [0, 0, 0]),        # amethyst
        (shape("Cylinder", 6, (0.92, 0.28, 0.92), 30), "#4FE3D1", [0, 0, 0]),  # aquamarine hexagon
        (shape("Cone", 3, (1.2, 0.34, 1.2), 90), "#8B1E3F", [0, 0, 0]),        # garnet trillion
        (shape("Sphere", 8, (0.96, 0.34, 0.96)), "#F9E547", [0, 0, 0]),        # citrine
        (shape("Cylinder", 4, (0.98, 0.28, 0.98), 45), "#8BC34A", [0, 20, 0]), # peridot square
        (shape("Torus", 6, (1.1, 1.5, 1.1)), "#F48FB1", [0, 0, 0]),            # rose quartz ring
        (shape("Cone", 4, (1.2, 0.34, 1.2), 45), "#37474F", [0, 0, 0]),        # onyx pyramid
        (shape("Sphere", 5, (0.96, 0.34, 0.96)), "#D6F1FF", [0, 0, 0]),        # diamond
    ]),
    ("Fruit", "水果", "skin_fruit", 0, False, "lit", [
        (shape("Sphere", 32, (0.9, 0.34, 0.9)), "#D32F2F", [0, 0, 0]),        # apple
        (shape("Cylinder", 32, (0.95, 0.2, 0.95)), "#FB8C00", [0, 0, 0]),     # orange slice
        (shape("Capsule", 24, (1.8, 0.32, 1.8)), "#FDD835", [0, 0, 0]),       # lemon
        (shape("Cylinder", 3, (1.25, 0.26, 1.25), 90), "#EF5350", [0, 0, 0]), # melon wedge
        (shape("Cylinder", 32, (0.8, 0.3, 0.8)), "#9CCC65", [0, 0, 0]),       # kiwi
        (shape("Sphere", 12, (0.84, 0.34, 0.84)), "#8E24AA", [0, 0, 0]),      # grape
        (shape("Sphere", 16, (0.82, 0.3, 0.82)), "#3949AB", [0, 0, 0]),       # blueberry
        (shape("Torus", 32, (1.0, 1.6, 1.0)), "#FFCA28", [0, 0, 0]),          # pineapple ring
        (shape("Cone", 32, (0.86, 0.34, 0.86)), "#E91E63", [0, 0, 0]),        # strawberry
        (shape("Sphere", 12, (1.0, 0.3, 1.0)), "#FFAB91", [0, 0, 0]),         # peach
        (shape("Sphere", 7, (1.0, 0.34, 1.0)), "#6D4C41", [0, 0, 0]),       # coconut
        (shape("Cone", 16, (0.92, 0.34, 0.92)), "#C5E1A5", [0, 0, 0]),        # pear
    ]),
    ("Planet", "星球", "skin_planet", 2, False, "lit", [
        (shape("Sphere", 24, (0.84, 0.3, 0.84)), "#90A4AE", [0, 0, 0]),         # a grey rock world
        (shape("Sphere", 24, (0.9, 0.34, 0.9)), "#A5D6A7", [0, 0, 0]),        # a veiled world
        (shape("Sphere", 32, (0.92, 0.34, 0.92)), "#1E88E5", [0, 0, 0]),      # an ocean world
        (shape("Sphere", 16, (0.86, 0.32, 0.86)), "#C62828", [0, 0, 0]),        # a rust world
        (shape("Sphere", 32, (1.0, 0.34, 1.0)), "#EF8A3C", [0, 0, 0]),        # a gas giant
        (shape("Torus", 32, (1.1, 1.2, 1.1)), "#F48FB1", [0, 0, 0]),          # a ring
        (shape("Sphere", 20, (0.9, 0.34, 0.9)), "#80DEEA", [0, 0, 0]),        # an ice giant
        (shape("Sphere", 20, (0.86, 0.34, 0.86)), "#303F9F", [0, 0, 0]),      # a deep blue giant
        (shape("Sphere", 8, (0.84, 0.3, 0.84)), "#F5F5F5", [0, 0, 0]),        # a moon
        (shape("Sphere", 32, (1.0, 0.34, 1.0)), "#FFD600", [0, 0, 0], "unlit"),  # a star: it shines
        (shape("Cone", 24, (0.92, 0.34, 0.92)), "#E1BEE7", [0, 0, 0]),        # a comet head
        (shape("Sphere", 5, (0.9, 0.3, 0.9)), "#5D4037", [0, 30, 0]),       # an asteroid
    ]),
    ("Sweet", "糖果", "skin_sweet", 1, False, "lit", [
        (shape("Torus", 32, (0.96, 1.6, 0.96)), "#F48FB1", [0, 0, 0]),        # doughnut
        (shape("Cylinder", 32, (0.8, 0.3, 0.8)), "#CE93D8", [0, 0, 0]),       # macaron
        (shape("Cone", 32, (0.84, 0.34, 0.84)), "#B0BEC5", [0, 0, 0]),        # chocolate kiss in foil
        (shape("Capsule", 24, (1.8, 0.3, 1.8)), "#EF5350", [0, 0, 0]),        # jelly bean
        (shape("Cone", 8, (0.9, 0.34, 0.9)), "#81C784", [0, 0, 0]),           # gumdrop
        (shape("Box", 0, (0.76, 0.3, 0.76)), "#FFFDF7", [0, 30, 0]),          # sugar cube
        (shape("Cylinder", 32, (1.0, 0.16, 1.0)), "#FF7043", [0, 0, 0]),      # lollipop disc
        (shape("Sphere", 32, (0.84, 0.34, 0.84)), "#8D6E63", [0, 0, 0]),      # chocolate ball
        (shape("Cone", 5, (1.1, 0.3, 1.1)), "#FFF176", [0, 0, 0]),            # star candy
        (shape("Box", 0, (0.88, 0.28, 0.74)), "#D4A373", [0, 20, 0]),           # caramel block
        (shape("Torus", 8, (1.0, 1.4, 1.0)), "#80CBC4", [0, 0, 0]),           # mint ring
        (shape("Cylinder", 12, (0.84, 0.34, 0.84)), "#FFCCBC", [0, 0, 0]),    # cupcake
    ]),
    ("Neon", "霓虹", "skin_neon", 2, False, "unlit", [
        (shape("Torus", 32, (1.0, 1.4, 1.0)), "#FF1744", [0, 0, 0]),
        (shape("Torus", 4, (1.2, 1.4, 1.2), 45), "#2979FF", [0, 0, 0]),
        (shape("Torus", 3, (1.3, 1.4, 1.3), 90), "#00E676", [0, 180, 0]),
        (shape("Torus", 6, (1.1, 1.4, 1.1)), "#FFEA00", [0, 0, 0]),
        (shape("Sphere", 24, (0.8, 0.3, 0.8)), "#D500F9", [0, 0, 0]),
        (shape("Cylinder", 3, (1.2, 0.26, 1.2), 90), "#FF9100", [0, 0, 0]),
        (shape("Cylinder", 4, (1.12, 0.26, 1.12), 45), "#00E5FF", [0, 0, 0]),
        (shape("Cone", 24, (0.86, 0.34, 0.86)), "#F50057", [0, 0, 0]),
        (shape("Cylinder", 6, (0.92, 0.26, 0.92), 30), "#651FFF", [0, 0, 0]),
        (shape("Cone", 4, (1.2, 0.34, 1.2), 45), "#C6FF00", [0, 0, 0]),
        (shape("Capsule", 24, (1.8, 0.3, 1.8)), "#1DE9B6", [0, 0, 0]),
        (shape("Torus", 5, (1.1, 1.4, 1.1)), "#FFFFFF", [0, 0, 0]),
    ]),
    ("Pebble", "鹅卵石", "skin_pebble", 3, False, "lit", [
        (shape("Sphere", 16, (0.98, 0.26, 0.82)), "#EEEAE2", [0, 20, 0]),
        (shape("Capsule", 16, (1.9, 0.28, 1.64)), "#C0583A", [0, 60, 0]),
        (shape("Sphere", 10, (0.88, 0.32, 0.88)), "#5C7FA3", [0, 0, 0]),
        (shape("Sphere", 7, (1.0, 0.3, 0.92)), "#E0B872", [0, 40, 0]),
        (shape("Cylinder", 16, (0.88, 0.22, 0.88)), "#37393B", [0, 0, 0]),
        (shape("Sphere", 24, (0.86, 0.34, 0.86)), "#4CA36A", [0, 0, 0]),
        (shape("Capsule", 12, (1.7, 0.3, 1.7)), "#C98B8B", [0, 0, 0]),
        (shape("Sphere", 6, (0.96, 0.3, 0.96)), "#7A8F3A", [0, 15, 0]),
        (shape("Cone", 12, (0.94, 0.3, 0.94)), "#6E5A7E", [0, 0, 0]),
        (shape("Box", 0, (0.82, 0.24, 0.74)), "#C7922F", [0, 35, 0]),
        (shape("Torus", 12, (0.96, 1.6, 0.96)), "#3F8F8A", [0, 0, 0]),
        (shape("Sphere", 32, (1.0, 0.22, 1.0)), "#8E4A2B", [0, 0, 0]),
    ]),
    ("Ice", "冰晶", "skin_ice", 0, False, "transparent", [
        (shape("Sphere", 6, (1.12, 0.34, 1.12)), "#B3E5FCD0", [0, 0, 0]),
        (shape("Cylinder", 6, (0.92, 0.3, 0.92), 30), "#81D4FAD0", [0, 0, 0]),
        (shape("Cone", 6, (0.96, 0.34, 0.96)), "#E1F5FED8", [0, 0, 0]),
        (shape("Box", 0, (0.78, 0.3, 0.78)), "#4FC3F7D0", [0, 45, 0]),
        (shape("Torus", 6, (1.1, 1.5, 1.1)), "#80DEEAD0", [0, 0, 0]),
        (shape("Sphere", 4, (1.12, 0.34, 1.12), 45), "#B39DDBD0", [0, 0, 0]),
        (shape("Cone", 3, (1.25, 0.34, 1.25), 90), "#A5D6A7D0", [0, 0, 0]),
        (shape("Cylinder", 3, (1.25, 0.28, 1.25), 90), "#90CAF9D0", [0, 0, 0]),
        (shape("Sphere", 32, (0.86, 0.34, 0.86)), "#F8BBD0D0", [0, 0, 0]),
        (shape("Cone", 4, (1.2, 0.34, 1.2), 45), "#FFF59DD0", [0, 0, 0]),
        (shape("Capsule", 24, (1.8, 0.3, 1.8)), "#CE93D8D0", [0, 0, 0]),
        (shape("Torus", 32, (1.0, 1.6, 1.0)), "#FFCC80D0", [0, 0, 0]),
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
