#!/usr/bin/python3
"""Collects every text of the game and cuts the CJK font down to the characters they use."""

import argparse
import json
import subprocess
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SOURCE_FONT = Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
# Index of the Simplified Chinese face inside the collection.
SOURCE_FACE = 2
OUTPUT = REPO / "content/fonts/NotoSansSC-Subset.otf"
TEXTS = Path(__file__).resolve().parent / "texts.txt"
SOURCE_SUFFIXES = {".cpp", ".hpp", ".h", ".cc"}
MAX_BYTES = 1024 * 1024
RAW_PREFIXES = {"R", "u8R", "uR", "UR", "LR"}

# Always present: printable ASCII and the Chinese punctuation a translator reaches for.
BASE_CHARACTERS = "".join(chr(c) for c in range(0x20, 0x7F)) + "，。！？：；、“”‘’（）《》【】…—·～"


def raw_string(text, quote):
    """Given the index of the quote after R, returns (contents, index past the literal) or None."""
    open_paren = text.find("(", quote + 1)
    if open_paren < 0:
        return None
    closing = ")" + text[quote + 1:open_paren] + '"'
    end = text.find(closing, open_paren + 1)
    if end < 0:
        return None
    return text[open_paren + 1:end], end + len(closing)


def string_literals(text):
    """Yields the contents of the string literals of a C++ source, skipping comments and char literals."""
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                return
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            if end < 0:
                return
            i = end + 2
        elif c.isalnum() or c == "_":
            # A whole identifier at once, so that only a true raw-string prefix opens a raw string.
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_" or (text[j] == "'" and text[i].isdigit())):
                j += 1  # a number may hold digit separators: 1'000
            if j < n and text[j] == '"' and text[i:j] in RAW_PREFIXES:
                found = raw_string(text, j)
                if found is None:
                    return
                yield found[0]
                j = found[1]
            i = j
        elif c == '"' or c == "'":
            j = i + 1
            chars = []
            while j < n and text[j] != c and text[j] != "\n":
                if text[j] == "\\":
                    j += 1
                chars.append(text[j])
                j += 1
            if c == '"':
                yield "".join(chars)
            i = j + 1
        else:
            i += 1


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def collect():
    """Returns {character: first place it was seen}. Raises ValueError on a file that cannot be read."""
    seen = {}

    def note(text, place):
        for ch in text:
            # Control characters and line breaks are never drawn.
            if ch not in seen and ord(ch) >= 0x20 and ord(ch) != 0x7F:
                seen[ch] = place

    note(BASE_CHARACTERS, "the base character set")
    for path in sorted((REPO / "game").rglob("*")):
        if path.suffix in SOURCE_SUFFIXES and path.is_file():
            for literal in string_literals(path.read_text(encoding="utf-8")):
                note(literal, str(path.relative_to(REPO)))
    for path in sorted((REPO / "content").rglob("*.json")):
        try:
            data = json.loads(path.read_text(encoding="utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError) as error:
            raise ValueError(f"{path.relative_to(REPO)}: not readable JSON: {error}") from error
        for text in json_strings(data):
            note(text, str(path.relative_to(REPO)))
    for number, line in enumerate(TEXTS.read_text(encoding="utf-8").splitlines(), start=1):
        if line.strip() and not line.startswith("#"):
            note(line, f"{TEXTS.relative_to(REPO)}:{number}")
    return seen


def build(output):
    from fontTools.ttLib import TTFont  # Debian's python3-fonttools; only the build needs it.

    characters = collect()
    unicodes = ",".join(f"U+{ord(ch):04X}" for ch in sorted(characters))
    output.parent.mkdir(parents=True, exist_ok=True)
    # The text renderer maps characters through cmap alone and never shapes or kerns, so the layout tables and the
    # glyphs only they reach are left out: they were half the font.
    subprocess.run([sys.executable, "-m", "fontTools.subset", str(SOURCE_FONT), f"--font-number={SOURCE_FACE}",
                    f"--unicodes={unicodes}", f"--output-file={output}", "--no-hinting", "--name-IDs=*",
                    "--layout-features=", "--desubroutinize",
                    "--drop-tables+=vhea,vmtx,VORG,GSUB,GPOS"], check=True)
    font = TTFont(output)
    cmap = font.getBestCmap()
    missing = [ch for ch in characters if ord(ch) not in cmap and not ch.isspace()]
    for ch in missing:
        print(f"fontsubset: {ch} (U+{ord(ch):04X}) from {characters[ch]} has no glyph in {SOURCE_FONT}",
              file=sys.stderr)
    size = output.stat().st_size
    print(f"{output.relative_to(REPO)}: {len(cmap)} characters, {size} bytes")
    if size > MAX_BYTES:
        print(f"fontsubset: {output} is larger than {MAX_BYTES} bytes", file=sys.stderr)
        return 1
    return 1 if missing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("list", help="print every collected character with the first place it was seen")
    make = sub.add_parser("build", help="write the font subset")
    make.add_argument("--output", type=Path, default=OUTPUT)
    args = parser.parse_args()
    try:
        if args.command == "list":
            for ch, place in sorted(collect().items()):
                print(f"U+{ord(ch):04X} {ch} {place}")
            return 0
        return build(args.output)
    except ValueError as error:
        print(f"fontsubset: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
