#!/usr/bin/env python3
"""Checks the module dependency graph for cycles, at two levels, and prints the engine's module edges.

  scripts/dependency-graph.py GRAPH.dot   (written by `cmake --graphviz=GRAPH.dot`; see docs/ARCHITECTURE.md)

1. CMake targets: the edges between our own targets (engine_*, game, gs_*) in the graphviz file.
2. Includes: engine/<a>/ including <engine/<b>/...> is an edge a -> b between engine modules (folders).
Exit status 1 when either graph has a cycle.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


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
            if source.suffix not in (".hpp", ".cpp", ".h"):
                continue
            for used in re.findall(r"#include [<\"]engine/(\w+)/", source.read_text(errors="replace")):
                if used != module:
                    graph.setdefault(module, set()).add(used)
    return graph


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for title, graph in (("targets", target_edges(pathlib.Path(sys.argv[1]))), ("engine includes", include_edges())):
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
    return status


if __name__ == "__main__":
    sys.exit(main())
