#!/usr/bin/env bash
# Rebuilds content/fonts/NotoSansSC-Subset.otf from every text of the game, with its licence file.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"

source "$repo/scripts/deps.sh"
gs_install_deps tools

# Debian's interpreter: a python3 earlier on PATH may lack Debian's fonttools.
/usr/bin/python3 "$here/fontsubset.py" build

# The licence travels with the font: the font's own copyright notice, then the licence text from the
# Debian package's copyright file.
/usr/bin/python3 - "$repo/content/fonts/LICENSE-NotoSansCJK.txt" <<'PY'
import pathlib, sys
from fontTools.ttLib import TTCollection

face = TTCollection("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc").fonts[2]
copyright_file = pathlib.Path("/usr/share/doc/fonts-noto-cjk/copyright")
lines = copyright_file.read_text(encoding="utf-8").splitlines()
# The stand-alone "License: SIL-1.1" paragraph is the one whose next line is indented.
start = next(i for i, line in enumerate(lines)
             if line == "License: SIL-1.1" and i + 1 < len(lines) and lines[i + 1].startswith(" "))
body = []
for line in lines[start + 1:]:
    if not line.startswith(" "):
        break
    body.append("" if line.strip() == "." else line[1:])
text = [face["name"].getDebugName(0), "",
        "content/fonts/NotoSansSC-Subset.otf is a subset of Noto Sans CJK SC Regular (Debian package",
        "fonts-noto-cjk), cut by tools/fontsubset to the characters of this game's texts. It is",
        "distributed under the licence below, like the font it was cut from.", ""] + body
pathlib.Path(sys.argv[1]).write_text("\n".join(text) + "\n", encoding="utf-8")
print(f"{sys.argv[1]}: {len(text)} lines")
PY
