#!/usr/bin/env bash
# Formats every tracked .h and .cpp file with the checked-in .clang-format.
#
#   bash scripts/format.sh           formats the files in place
#   bash scripts/format.sh --check   changes nothing; names each unformatted file and exits 1
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *)
    echo "usage: bash scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac

# One version everywhere (Debian 12's clang-format 14, installed by scripts/setup.sh): other
# versions lay out the same code differently, and the check would flip-flop between machines.
tool=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    tool=$candidate
    break
  fi
done
if [ -z "$tool" ]; then
  echo "format.sh: clang-format 14 not found; bash scripts/setup.sh installs it" >&2
  exit 2
fi

# Tracked files (or, outside a git checkout, every file but the build folders).
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.h' '*.cpp'
  else
    find . -path './build*' -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\0'
  fi
}

if ! $check; then
  list_files | xargs -0 -r -P 8 -n 16 "$tool" -i --style=file
  exit 0
fi

unformatted=$(list_files | xargs -0 -r -P 8 -n 1 sh -c \
  '[ ! -f "$1" ] || "$0" --dry-run -Werror --style=file "$1" >/dev/null 2>&1 || echo "$1"' \
  "$tool" | LC_ALL=C sort)
if [ -n "$unformatted" ]; then
  while read -r f; do
    echo "not formatted: $f"
  done <<<"$unformatted"
  echo "format.sh: $(wc -l <<<"$unformatted") file(s) differ from .clang-format ($tool);" \
    "run bash scripts/format.sh to format them"
  exit 1
fi
echo "format.sh: every file is formatted ($tool)"
