#!/usr/bin/env python3
"""The game's layer check on small trees: what it must refuse and what it must let through."""
import contextlib
import importlib.util
import io
import pathlib
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "dependency-graph.py"
loader_of_script = importlib.util.spec_from_file_location("dependency_graph", SCRIPT)
graph = importlib.util.module_from_spec(loader_of_script)
loader_of_script.loader.exec_module(graph)

LAYERS = (("bottom", ("core", "Constants")), ("middle", ("level", "camera")), ("top", ("ui", "Start")))


class GameLayers(unittest.TestCase):
    def check(self, files):
        """Writes the files under a fresh game/ and runs the check on it: (faults, printed text)."""
        with tempfile.TemporaryDirectory() as root:
            game = pathlib.Path(root) / "game"
            for path, text in files.items():
                (game / path).parent.mkdir(parents=True, exist_ok=True)
                (game / path).write_text(text)
            out = io.StringIO()
            original = graph.LAYERS
            graph.LAYERS = LAYERS
            try:
                with contextlib.redirect_stdout(out):
                    faults = graph.check_game(game)
            finally:
                graph.LAYERS = original
            return faults, out.getvalue()

    def test_includes_down_and_within_a_folder_pass(self):
        faults, text = self.check({
            "ui/hud/Panel.hpp": '#include "game/ui/Other.hpp"\n#include "game/level/Board.hpp"\n',
            "level/Board.cpp": '#include <game/core/Log.hpp>\n#include "game/Constants.hpp"\n',
            "core/Log.hpp": "#pragma once\n",
            "Constants.hpp": '#include "game/core/Log.hpp"\n',
            "Start.cpp": '#include "game/ui/hud/Panel.hpp"\n',
        })
        self.assertEqual(faults, 0, text)
        self.assertIn("3 top", text)
        self.assertIn("no cycle", text)

    def test_faults_are_named_with_file_line_and_layers(self):
        cases = [
            ("an upward include", {"level/Board.cpp": '\n#include "game/ui/Panel.hpp"\n', "ui/Panel.hpp": ""},
             "game/level/Board.cpp:2: includes game/ui/ against the layers: level (layer 2) -> ui (layer 3)"),
            ("an upward include from a top-level file", {"Constants.cpp": '#  include "game/Start.hpp"\n',
                                                         "Start.hpp": ""},
             "game/Constants.cpp:1: includes game/Start/ against the layers: Constants (layer 1) -> Start (layer 3)"),
            ("a cycle inside one layer", {"level/Board.cpp": '#include "game/camera/Framing.hpp"\n',
                                          "camera/Framing.cpp": '#include "game/level/Board.hpp"\n'},
             "camera -> level -> camera"),
            ("a folder with no layer", {"extra/Thing.hpp": "", "core/Log.hpp": ""},
             "game/extra: has no layer"),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                faults, text = self.check(files)
                self.assertGreater(faults, 0, text)
                self.assertIn(expected, text)


if __name__ == "__main__":
    sys.exit(unittest.main())
