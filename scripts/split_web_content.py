#!/usr/bin/env python3
"""Splits the content folder into what the web page needs for its first screen and what may follow.

Run: python3 scripts/split_web_content.py CONTENT FIRST_LIST OUT_DIR
Writes OUT_DIR/first and OUT_DIR/later (each a copy of part of CONTENT, same relative paths) and
OUT_DIR/split.stamp. FIRST_LIST holds fnmatch patterns of relative paths ('#' starts a comment). The later part
also gets LATER_MARK, a file the game sees once the whole second download has been written.
"""
import fnmatch
import os
import shutil
import sys

LATER_MARK = ".later-content"


def read_patterns(path):
    patterns = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                patterns.append(line)
    return patterns


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    content, first_list, out = sys.argv[1:]
    patterns = read_patterns(first_list)
    used = set()
    parts = {"first": [], "later": []}
    for root, dirs, files in os.walk(content):
        dirs.sort()
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(root, name), content).replace(os.sep, "/")
            hit = next((p for p in patterns if fnmatch.fnmatchcase(rel, p)), None)
            if hit is not None:
                used.add(hit)
            parts["first" if hit is not None else "later"].append(rel)
    unused = [p for p in patterns if p not in used]
    if unused:
        sys.exit(f"split_web_content: {first_list}: no content file matches {', '.join(unused)}")
    for part, files in parts.items():
        folder = os.path.join(out, part)
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        for rel in files:
            target = os.path.join(folder, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(content, rel), target)
    os.makedirs(os.path.join(out, "later"), exist_ok=True)
    with open(os.path.join(out, "later", LATER_MARK), "w", encoding="utf-8") as f:
        f.write(f"{len(parts['later'])} files\n")
    with open(os.path.join(out, "split.stamp"), "w", encoding="utf-8") as f:
        f.write(f"first {len(parts['first'])} later {len(parts['later'])}\n")
    print(f"split_web_content: {len(parts['first'])} files first, {len(parts['later'])} later")


if __name__ == "__main__":
    main()
