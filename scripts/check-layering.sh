#!/usr/bin/env bash
# The layering rule, checked on a configured build: a core library links Qt Core (and
# SerialPort) only, never Widgets or Gui, neither itself nor through what it links; and
# no source under a core folder includes a QtWidgets or QtGui header or one of our ui/
# headers. Core folders: src/i18n, src/message, src/seams, src/config, src/link (but not
# src/link/ui), src/*/core. Then every folder of src/ against HACKING.md's folder table of
# what each may use.
#
# usage: scripts/check-layering.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
core_libs=(ske_i18n ske_message ske_seams ske_config ske_link ske_editor_core ske_testconsole_core ske_app_core ske_cli_core)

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
  { find src/i18n src/message src/seams src/config src/link -path src/link/ui -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print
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


# HACKING.md's folder table ("| folder | holds | may use |", then "| `src/<folder>/` | ... |"),
# row by row for src/. The table is read as one block of lines from its header to the first
# line that is not a row; a folder's row standing anywhere else in the file (cut off from the
# table by a paragraph) fails the check, and so does a row for a folder that is not there.
# A "may use" cell is a list of: a folder's name (`message`, `config`, `seams`, `i18n`),
# "<name> core" or "<name> ui" for one half of a folder, "<name>" for all of it, "the rest of
# <name>" (the same), "every library", and Qt modules ("Qt Core", "Qt Widgets", ...); text
# in parentheses is a remark. What a folder may use, it may use through what that uses.
# A source may include only our headers and Qt's of what its row allows, and a target may
# link only those; a word the check does not know fails it, so the table stays readable here.
table_file=HACKING.md
if [ ! -f "$table_file" ]; then
  echo "check-layering: no $table_file" >&2
  exit 2
fi
folder_rows=$(awk '
  /^\| folder \| holds \| may use \|/ { inside = 1; tables++; next }
  inside && !/^\|/ { inside = 0 }
  inside && tables == 1 && /^\| `/ { print; next }
  /^\| `[^`]*\/` \|/ { print "outside:" NR }' "$table_file")
if ! grep -q '^| `src/' <<<"$folder_rows"; then
  echo "check-layering: no src/ rows in $table_file's folder table" >&2
  exit 2
fi
for line in $(sed -n 's/^outside://p' <<<"$folder_rows"); do
  echo "check-layering: $table_file line $line: a folder's row outside the folder table" >&2
  failed=1
done
declare -A row_uses=()
while IFS='|' read -r _ folder _ uses _; do
  folder=$(sed 's/[` ]//g; s#/$##' <<<"$folder")
  [[ $folder == src/* ]] || continue
  if [ ! -d "$folder" ]; then
    echo "check-layering: $table_file's row $folder: no such folder" >&2
    failed=1
  fi
  row_uses[$folder]=$(sed 's/([^)]*)//g; s/`//g' <<<"$uses")
done < <(grep '^| `src/' <<<"$folder_rows")
rows=("${!row_uses[@]}")

# The rows a word names: src/link for "link", its core halves for "link core".
rows_of() {
  local word=$1 r out=()
  case $word in
    "every library") out=("${rows[@]}") ;;
    *" core")
      for r in "${rows[@]}"; do
        [[ $r == "src/${word% core}"/* && $r != */ui && $r != */demo ]] && out+=("$r")
      done ;;
    *" ui") [ -n "${row_uses[src/${word% ui}/ui]:-}" ] && out=("src/${word% ui}/ui") ;;
    *)
      for r in "${rows[@]}"; do
        [[ $r == "src/$word" || $r == "src/$word"/* ]] && out+=("$r")
      done ;;
  esac
  printf '%s\n' "${out[@]}"
}

# allowed[row] = the rows and Qt modules it may use, closed over what those may use.
declare -A allowed=()
for row in "${rows[@]}"; do
  todo=("$row") seen=" $row "
  modules=" "
  while [ ${#todo[@]} -gt 0 ]; do
    cur=${todo[0]} todo=("${todo[@]:1}")
    IFS=',' read -ra words <<<"${row_uses[$cur]}"
    for w in "${words[@]}"; do
      w=$(sed 's/^ *//; s/ *$//; s/^the rest of //' <<<"$w")
      [ -z "$w" ] && continue
      if [[ $w == Qt\ * ]]; then
        modules+="Qt${w#Qt } "
        continue
      fi
      mapfile -t named < <(rows_of "$w")
      if [ ${#named[@]} -eq 0 ] || [ -z "${named[0]}" ]; then
        echo "check-layering: $table_file's row $cur: no folder is \"$w\"" >&2
        failed=1
        continue
      fi
      for n in "${named[@]}"; do
        [[ $seen == *" $n "* ]] && continue
        seen+="$n "
        todo+=("$n")
      done
    done
  done
  # A Qt module brings those it is built on.
  [[ $modules == *" QtWidgets "* ]] && modules+="QtGui "
  [[ $modules != "  " ]] && modules+="QtCore "
  allowed[$row]="$seen|$modules"
done

# The row of a file: its longest folder in the table.
row_of() {
  local f=$1 best="" r
  for r in "${rows[@]}"; do
    [[ $f == "$r"/* && ${#r} -gt ${#best} ]] && best=$r
  done
  printf '%s' "$best"
}

# Qt's header names by module; a name QtCore has too counts as QtCore's.
declare -A qt_module=()
for module in QtCore QtSerialPort QtNetwork QtTest QtGui QtWidgets; do
  for h in "$headers/$module"/*; do
    name=${h##*/}
    [ -n "${qt_module[$name]:-}" ] || qt_module[$name]=$module
  done
done

mapfile -t src_files < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
for f in "${src_files[@]}"; do
  row=$(row_of "$f")
  if [ -z "$row" ]; then
    echo "check-layering: $f is in no folder of $table_file's table" >&2
    failed=1
    continue
  fi
  may=${allowed[$row]}
  while IFS= read -r line; do
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\<\"])([^\>\"]+)[\>\"] ]] || continue
    inc=${BASH_REMATCH[2]}
    if [ "${BASH_REMATCH[1]}" = '"' ] && [ -f "src/$inc" ]; then
      to=$(row_of "src/$inc")
      # A header in no row is named once, as a file of its own above.
      [ -z "$to" ] || [ "$to" = "$row" ] && continue
      [[ ${may%%|*} == *" $to "* ]] && continue
      echo "check-layering: $f includes $inc: $row may not use $to ($table_file)" >&2
      failed=1
    else
      module=${inc%%/*}
      [[ $inc == */* ]] || module=${qt_module[$inc]:-}
      [[ $module == Qt* && -n ${qt_module[${inc##*/}]:-} || $module == Qt* && $inc != */* ]] || continue
      [[ ${may#*|} == *" $module "* ]] && continue
      echo "check-layering: $f includes <$inc>: $row may not use $module ($table_file)" >&2
      failed=1
    fi
  done <"$f"
done

# The targets built from each folder, and what they link directly.
declare -A target_rows=(
  [ske_i18n]="src/i18n" [ske_message]="src/message" [ske_seams]="src/seams" [ske_config]="src/config"
  [ske_link]="src/link/port src/link/protocol src/link/emulator src/link/devicetypes"
  [ske_link_ui]="src/link/ui" [ske_editor_core]="src/editor/core" [ske_editor]="src/editor/ui"
  [serialeditor-demo]="src/editor/demo" [ske_testconsole_core]="src/testconsole/core"
  [ske_testconsole]="src/testconsole/ui" [ske_app_core]="src/app/core" [ske_app]="src/app/ui"
  [serial-kiv-editor]="src/app/ui" [ske_report]="src/report" [ske_cli_core]="src/cli/core" [kivtool]="src/cli")
links=0
while read -r from to; do
  [ -n "${target_rows[$from]:-}" ] || continue
  if [ -n "${target_rows[$to]:-}" ]; then
    need=(${target_rows[$to]}) kind=rows
  elif [[ $to =~ ^Qt6::(Core|Gui|Widgets|SerialPort|Network|Test)$ ]]; then
    need=("Qt${BASH_REMATCH[1]}") kind=modules
  else
    continue
  fi
  links=$((links + 1))
  for n in "${need[@]}"; do
    ok=0
    for r in ${target_rows[$from]}; do
      may=${allowed[$r]:-|}
      [ "$kind" = modules ] && may=${may#*|} || may=${may%%|*}
      [[ $may == *" $n "* ]] && ok=1
    done
    if [ "$ok" -eq 0 ]; then
      echo "check-layering: $from links $to: ${target_rows[$from]} may not use $n ($table_file)" >&2
      failed=1
    fi
  done
done <"$graph/edges"

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "check-layering: ${#core_libs[@]} core libraries link no Widgets or Gui; ${#core_files[@]} core files include none;"
echo "check-layering: ${#src_files[@]} sources and $links links keep to $table_file's table of ${#rows[@]} folders"
