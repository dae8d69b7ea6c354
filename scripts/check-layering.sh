#!/usr/bin/env bash
# The layering rule, checked on a configured build: a core library links Qt Core (and
# SerialPort) only, never Widgets or Gui, neither itself nor through what it links; and
# no source under a core folder includes a QtWidgets or QtGui header or one of our ui/
# headers. Core folders: src/i18n, src/message, src/config, src/link (but not src/link/ui), src/*/core.
#
# usage: scripts/check-layering.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
core_libs=(ske_i18n ske_message ske_config ske_link ske_editor_core ske_testconsole_core ske_app_core ske_cli_core)

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "check-layering: $build is not a configured build folder" >&2
  exit 2
fi
failed=0

# What each target links directly, from CMake's graphviz output (edges are written as
# "nodeA" -> "nodeB"  // from -> to); the walk below follows them to the end.
graph=$(mktemp -d)
trap 'rm -rf "$graph"' EXIT
cmake --graphviz="$graph/deps.dot" "$build" >/dev/null
sed -n 's#.*// \(.*\) -> \(.*\)$#\1 \2#p' "$graph/deps.dot" | sort -u >"$graph/edges"
for lib in "${core_libs[@]}"; do
  if ! grep -q "^$lib " "$graph/edges"; then
    echo "check-layering: no target $lib in $build" >&2
    failed=1
    continue
  fi
  # Every edge reachable from lib; those into Widgets or Gui are the fault.
  bad=$(awk -v start="$lib" '
    { to[$1] = to[$1] " " $2 }
    END {
      queue[0] = start; seen[start] = 1
      for (head = 0; head < n + 1; head++) {
        node = queue[head]
        k = split(to[node], next_, " ")
        for (i = 1; i <= k; i++) {
          t = next_[i]
          if (t ~ /^Qt[0-9]*::(Widgets|Gui)$/) print node " -> " t
          if (!(t in seen)) { seen[t] = 1; queue[++n] = t }
        }
      }
    }' "$graph/edges" | sort -u)
  if [ -n "$bad" ]; then
    echo "check-layering: core library $lib links Widgets or Gui:" >&2
    sed 's/^/  /' <<<"$bad" >&2
    failed=1
  fi
done

# The header names of QtWidgets and QtGui (<QWidget>, <QPainter>, <qpainter.h>, ...).
headers=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || qmake6 -query QT_INSTALL_HEADERS)
declare -A ui_header=()
for module in QtWidgets QtGui; do
  for h in "$headers/$module"/*; do
    name=${h##*/}
    [ -e "$headers/QtCore/$name" ] || ui_header[$name]=1
  done
done

mapfile -t core_files < <(
  { find src/i18n src/message src/config src/link -path src/link/ui -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print
    find src -path 'src/*/core/*' -type f \( -name '*.h' -o -name '*.cpp' \); } | sort -u)
for f in "${core_files[@]}"; do
  while IFS= read -r line; do
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
    inc=${BASH_REMATCH[1]}
    name=${inc##*/}
    if [[ $inc == QtWidgets/* || $inc == QtGui/* || -n ${ui_header[$name]:-} || $inc == */ui/* ]]; then
      echo "check-layering: $f includes $inc, which a core folder may not use" >&2
      failed=1
    fi
  done <"$f"
done

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "check-layering: ${#core_libs[@]} core libraries link no Widgets or Gui; ${#core_files[@]} core files include none"
