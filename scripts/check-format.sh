#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says, and names the
# command that fixes it. Checks every tracked and new file, so a change cannot slip through.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "clang-format is not installed; cannot check the layout of the C++ files." >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
[ "${#files[@]}" -gt 0 ] || exit 0
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 40 -P "$(nproc)" "$formatter" --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*-Wclang-format-violations.*/\1/p' | sort -u)
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "These files are not formatted as .clang-format says:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Fix them with: clang-format -i ${unformatted[*]}" >&2
  exit 1
fi
