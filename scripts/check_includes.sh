#!/usr/bin/env bash
# Fails on any #include of a header from a module the including folder may not use.
#
#   bash scripts/check_includes.sh <source root> <include map>
#
# The include map is written by CMake at configure time (cmake/Layering.cmake): one line per
# folder, the folder then the folders it may use besides itself (the folders of every target it
# links, transitively). A file belongs to the longest folder of the map holding it; an include
# belongs to the longest folder of the map its path starts with. Includes that name no folder of
# the map (the system's, third-party ones, paths relative to the file) are not checked.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: check_includes.sh <source root> <include map>" >&2
  exit 2
fi
root=$1
map=$2
[ -f "$map" ] && map="$(cd "$(dirname "$map")" && pwd)/$(basename "$map")"
if [ ! -s "$map" ]; then
  echo "include check: no include map at $map (configure the build first)" >&2
  exit 2
fi
cd "$root"

folders=()
while read -r folder _; do
  if [ -d "$folder" ]; then folders+=("$folder"); fi
done <"$map"
if [ ${#folders[@]} -eq 0 ]; then
  echo "include check: none of the folders in $map is under $root" >&2
  exit 2
fi

# file:line:text of every include line (grep finding none is no error), then the map's verdict.
report=$({ grep -rnH -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' \
  --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
  "${folders[@]}" || [ $? -eq 1 ]; } |
  LC_ALL=C awk -v map="$map" '
    # The longest folder of the map that is p or a parent of p; "" when none.
    function owner(p,    best, f) {
      best = ""
      for (f in allowed)
        if ((p == f || index(p, f "/") == 1) && length(f) > length(best)) best = f
      return best
    }
    BEGIN {
      while ((getline line < map) > 0) {
        n = split(line, w, " ")
        if (n == 0) continue
        allowed[w[1]] = " " w[1] " "
        for (i = 2; i <= n; ++i) allowed[w[1]] = allowed[w[1]] w[i] " "
      }
    }
    {
      if ($0 in seen) next
      seen[$0] = 1
      ++includes
      c1 = index($0, ":")
      file = substr($0, 1, c1 - 1)
      rest = substr($0, c1 + 1)
      c2 = index(rest, ":")
      lineno = substr(rest, 1, c2 - 1)
      text = substr(rest, c2 + 1)
      if (!match(text, /["<][^">]+[">]/)) next
      token = substr(text, RSTART, RLENGTH)
      path = substr(token, 2, RLENGTH - 2)
      from = owner(file)
      to = owner(path)
      if (from == "" || to == "") next
      if (index(allowed[from], " " to " ") == 0)
        printf "%s:%s: #include %s: module %s may not use module %s\n", file, lineno, token, from, to
    }
    END { if (includes == 0) print "include check: found no include at all" }
  ' | LC_ALL=C sort)

if [ -n "$report" ]; then
  echo "$report"
  count=$(grep -c "may not use module" <<<"$report" || true)
  echo "include check failed: $count wrong-way include(s). A folder may include its own headers and those of the modules it links (docs/ARCHITECTURE.md, Layering)."
  exit 1
fi
echo "include check: every include follows the module order"
