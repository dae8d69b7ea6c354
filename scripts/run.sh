#!/usr/bin/env bash
# Installs what is needed, builds into build/ and starts the editor. Arguments are passed
# on: scripts/run.sh Hall.TRS opens that configuration (relative to where you are).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only what a user runs: the editor and kivtool, not the tests and benchmarks.
cmake --build "$root/build" --parallel "$(nproc)" --target serial-kiv-editor kivtool
exec "$root/build/src/app/serial-kiv-editor" "$@"
