#!/bin/sh
# Formats every C++ file the repository tracks with the pinned clang-format
# (Debian 12's clang-format-14; another version lays some lines out
# differently, so the check would disagree with the developer's editor).
#
#     sh scripts/format.sh            rewrites the files in place
#     sh scripts/format.sh --check    changes nothing; lists each file that
#                                     differs and exits 1 when any does
set -eu
cd "$(dirname "$0")/.."
FORMAT=clang-format-14
if ! command -v "$FORMAT" >/dev/null 2>&1; then
  echo "$FORMAT fehlt: sh scripts/deps.sh installiert es." >&2
  exit 2
fi
CHECK=0
[ "${1:-}" = "--check" ] && CHECK=1
status=0
for f in $(git ls-files '*.cpp' '*.h'); do
  if [ "$CHECK" -eq 1 ]; then
    if ! "$FORMAT" --style=file "$f" | cmp -s "$f" -; then
      echo "not formatted: $f (sh scripts/format.sh fixes it)"
      "$FORMAT" --style=file "$f" | diff -u "$f" - | head -20 || true
      status=1
    fi
  else
    "$FORMAT" --style=file -i "$f"
  fi
done
exit "$status"
