#!/usr/bin/env bash
# Checks that every C and C++ file git knows of is formatted as .clang-format says; lists the ones that are not.
#   scripts/format-check.sh [PATH...]     (default: the whole tree; exit 1 when any file needs formatting)
# Ready for ./test to call as a step of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [[ -z "$format" ]]; then
    echo "format-check: clang-format not found (install clang-format)" >&2
    exit 2
fi
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- "${@:-.}" |
    grep -zE '\.(c|cc|cpp|h|hpp)$' || true)
bad=()
for file in "${files[@]}"; do
    [[ -f "$file" ]] || continue
    if ! "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        bad+=("$file")
    fi
done
if ((${#bad[@]})); then
    printf 'format-check: %d of %d files differ from .clang-format:\n' "${#bad[@]}" "${#files[@]}"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
printf 'format-check: %d files formatted\n' "${#files[@]}"
