"""The web content split: what the first screen needs, the rest in the later download with its arrival mark."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPLIT = os.path.join(ROOT, "scripts", "split_web_content.py")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(r, n), folder).replace(os.sep, "/")
                  for r, _, names in os.walk(folder) for n in names)


class SplitContentTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="gs-split-")
        self.content = os.path.join(self.temp.name, "content")
        for rel in ("catalog.json", "levels/Level1.json", "levels/Level2.json", "levels/Level10.json",
                    "ui/pictures/btn_menu.png", "ui/pictures/ground_sand.png", "audio/BGM.ogg"):
            write(os.path.join(self.content, rel), rel)
        self.out = os.path.join(self.temp.name, "out")

    def tearDown(self):
        self.temp.cleanup()

    def split(self, patterns):
        listing = os.path.join(self.temp.name, "first.txt")
        write(listing, "# a comment\n\n" + "\n".join(patterns) + "\n")
        return subprocess.run([sys.executable, SPLIT, self.content, listing, self.out], capture_output=True, text=True)

    def test_every_file_lands_in_exactly_one_part_and_the_later_part_carries_its_mark(self):
        done = self.split(["catalog.json", "levels/Level1.json", "ui/pictures/btn_*.png"])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(files_under(os.path.join(self.out, "first")),
                         ["catalog.json", "levels/Level1.json", "ui/pictures/btn_menu.png"])
        self.assertEqual(files_under(os.path.join(self.out, "later")),
                         [".later-content", "audio/BGM.ogg", "levels/Level10.json", "levels/Level2.json",
                          "ui/pictures/ground_sand.png"])
        with open(os.path.join(self.out, "later", "levels", "Level10.json"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "levels/Level10.json")

    def test_a_split_again_leaves_nothing_of_the_last_one(self):
        self.assertEqual(self.split(["catalog.json"]).returncode, 0)
        self.assertEqual(self.split(["catalog.json", "levels/*"]).returncode, 0)
        self.assertNotIn("levels/Level2.json", files_under(os.path.join(self.out, "later")))

    def test_a_pattern_that_matches_nothing_is_refused_with_its_name(self):
        done = self.split(["catalog.json", "levels/Level01.json"])
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("levels/Level01.json", done.stderr)


if __name__ == "__main__":
    unittest.main()
