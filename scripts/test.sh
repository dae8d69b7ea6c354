#!/usr/bin/env bash
# Installs what is needed, builds into build/ and runs every test. SKE_CMAKE_ARGS, if set,
# adds arguments to the configuration (CI: SKE_CMAKE_ARGS=-DSKE_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
read -r -a extra_args <<<"${SKE_CMAKE_ARGS:-}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra_args[@]}"
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
