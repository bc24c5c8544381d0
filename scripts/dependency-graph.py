#!/usr/bin/env python3
"""Checks the dependency graph: cycles among our targets and engine modules, and the layers of the game.

  scripts/dependency-graph.py [GRAPH.dot]   (GRAPH.dot written by `cmake --graphviz=GRAPH.dot`; see docs/ARCHITECTURE.md)

1. CMake targets (only with GRAPH.dot): the edges between our own targets (engine_*, game, gs_*).
2. Engine includes: engine/<a>/ including <engine/<b>/...> is an edge a -> b between engine modules (folders).
3. Game includes: game/<a>/ including "game/<b>/..." is an edge a -> b between the game's folders (a file directly
   in game/ is a node of its own). That graph has no cycle, and no include goes from a layer to a higher one
   (LAYERS below, bottom first); every folder and top-level file of game/ has a layer.
Exit status 1 when a graph has a cycle, an include goes against the layers or a part of game/ has no layer.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = (".hpp", ".cpp", ".h")

# The game's layers, bottom first: a folder of game/ (or a file directly in it, by its stem) includes only from its
# own layer and the layers below. The puzzle module board/ lies below all of them, outside game/.
LAYERS = (
    ("core helpers", ("core", "utils", "logger", "event", "pool", "GameConstants")),
    ("configuration and domain", ("config", "domain", "report", "analytics", "ads", "managers")),
    ("the board", ("solver",)),
    ("level and camera", ("level", "camera")),
    ("states", ("states",)),
    ("interface", ("ui", "components", "guide", "GameScreen", "GameComponents", "GameStartBehaviour")),
)


def cycles(edges):
    """Every node on a cycle, found by depth-first search."""
    state, stack, found = {}, [], []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                found.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return found


def target_edges(dot):
    labels, edges = {}, {}
    for line in dot.read_text().splitlines():
        label = re.match(r'\s*"(node\d+)" \[ label = "([^"\\]+)', line)
        if label:
            labels[label.group(1)] = label.group(2)
        edge = re.match(r'\s*"(node\d+)" -> "(node\d+)"', line)
        if edge:
            edges.setdefault(edge.group(1), set()).add(edge.group(2))
    ours = lambda name: re.match(r"(engine_|game$|gs_)", name)
    graph = {}
    for a, targets in edges.items():
        for b in targets:
            if ours(labels.get(a, "")) and ours(labels.get(b, "")):
                graph.setdefault(labels[a], set()).add(labels[b])
    return graph


def include_edges():
    graph = {}
    for module in sorted(p.name for p in (ROOT / "engine").iterdir() if p.is_dir()):
        for source in (ROOT / "engine" / module).rglob("*"):
            if source.suffix not in SOURCES:
                continue
            for used in re.findall(r"#include [<\"]engine/(\w+)/", source.read_text(errors="replace")):
                if used != module:
                    graph.setdefault(module, set()).add(used)
    return graph


def game_part(relative):
    """The node of a path inside game/: its top folder, or the stem of a file directly in game/."""
    parts = pathlib.PurePosixPath(relative).parts
    return parts[0] if len(parts) > 1 else pathlib.PurePosixPath(parts[0]).stem


def game_includes(game):
    """(from part, to part, 'file:line') for every include of one part of game/ by another."""
    found = []
    for source in sorted(game.rglob("*")):
        if source.suffix not in SOURCES:
            continue
        here = game_part(source.relative_to(game).as_posix())
        for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
            used = re.match(r'\s*#\s*include\s*[<"]game/([^">]+)[">]', line)
            if used and game_part(used.group(1)) != here:
                found.append((here, game_part(used.group(1)), f"{source.relative_to(game.parent)}:{number}"))
    return found


def check_game(game):
    """Prints the layers and every fault of game/; returns the number of faults."""
    layer_of = {part: index for index, (_, parts) in enumerate(LAYERS, 1) for part in parts}
    print("game layers (bottom first; each includes only its own and lower layers):")
    for index, (name, parts) in enumerate(LAYERS, 1):
        print(f"  {index} {name:26} {' '.join(parts)}{' (and board/, outside game/)' if name == 'the board' else ''}")
    faults = 0
    present = sorted({game_part(p.relative_to(game).as_posix()) for p in game.iterdir()
                      if p.is_dir() or p.suffix in SOURCES})
    for part in present:
        if part not in layer_of:
            faults += 1
            print(f"game/{part}: has no layer (add it to LAYERS in scripts/dependency-graph.py)")
    includes = game_includes(game)
    graph = {}
    for here, used, where in includes:
        graph.setdefault(here, set()).add(used)
        if here in layer_of and used in layer_of and layer_of[used] > layer_of[here]:
            faults += 1
            print(f"{where}: includes game/{used}/ against the layers: "
                  f"{here} (layer {layer_of[here]}) -> {used} (layer {layer_of[used]})")
    found = cycles(graph)
    edges = sum(len(v) for v in graph.values())
    if found:
        faults += len(found)
        print(f"game includes: {len(found)} cycle(s) among {edges} edges")
        for cycle in found:
            print("  " + " -> ".join(cycle))
            for a, b in zip(cycle, cycle[1:]):
                places = [where for here, used, where in includes if (here, used) == (a, b)]
                more = f" and {len(places) - 3} more" if len(places) > 3 else ""
                print(f"    {a} -> {b}: " + ", ".join(places[:3]) + more)
    else:
        print(f"game includes: no cycle among {edges} edges")
    return faults


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    graphs = [("engine includes", include_edges())]
    if len(sys.argv) == 2:
        graphs.insert(0, ("targets", target_edges(pathlib.Path(sys.argv[1]))))
    for title, graph in graphs:
        found = cycles(graph)
        edges = sum(len(v) for v in graph.values())
        if found:
            status = 1
            print(f"{title}: {len(found)} cycle(s) among {edges} edges")
            for cycle in found:
                print("  " + " -> ".join(cycle))
        else:
            print(f"{title}: no cycle among {edges} edges")
    print("engine modules (includes):")
    for module, used in sorted(include_edges().items()):
        print(f"  {module:8} -> {' '.join(sorted(used))}")
    if check_game(ROOT / "game"):
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
