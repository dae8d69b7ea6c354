#!/usr/bin/env bash
# Fuzzes one target, or all of them, for a number of seconds each:
#
#   scripts/fuzz.sh NAME SECONDS [libFuzzer options...]
#   scripts/fuzz.sh all SECONDS [libFuzzer options...]
#
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz/ (installing
# clang and its libFuzzer runtime with apt-get when they are missing), then runs each
# target on a working copy of its committed seeds and regressions in
# build-fuzz/fuzz/NAME/corpus, so the committed corpus never grows. Whatever libFuzzer
# finds goes to build-fuzz/fuzz/NAME/artifacts/ (crash-*, leak-*, timeout-*, oom-*).
# A finding makes the script exit 1 and print the reproducer's path.
#
# "all" runs FUZZ_PARALLEL targets at once (default: the number of cores). FUZZ_JOBS
# sets the build's parallelism (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

targets=(config packed paste linesettings machinestore paritymarks link)

usage() {
  echo "usage: scripts/fuzz.sh NAME|all SECONDS [libFuzzer options...]" >&2
  echo "targets: ${targets[*]}" >&2
  exit 2
}
[ $# -ge 2 ] || usage
name=$1
seconds=$2
shift 2
extra=("$@")
[[ $seconds =~ ^[0-9]+$ ]] && [ "$seconds" -ge 1 ] || usage
if [ "$name" != all ]; then
  known=0
  for t in "${targets[@]}"; do [ "$t" = "$name" ] && known=1; done
  [ $known = 1 ] || usage
fi

# clang 14 and its runtimes; libFuzzer itself comes with libclang-rt-14-dev.
scripts/install-deps.sh clang libclang-rt-14-dev

build=$root/build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKE_FUZZ=ON -DSKE_BUILD_TESTS=OFF -DSKE_BUILD_BENCH=OFF >/dev/null
if [ "$name" = all ]; then
  cmake --build "$build" --target fuzz_all --parallel "${FUZZ_JOBS:-$(nproc)}"
else
  cmake --build "$build" --target "fuzz_$name" --parallel "${FUZZ_JOBS:-$(nproc)}"
fi

# Runs one target; prints one summary line, and the reproducers when it found something.
run_one() {
  local t=$1
  local work=$build/fuzz/$t
  local corpus=$work/corpus
  local artifacts=$work/artifacts
  mkdir -p "$corpus" "$artifacts"
  # Seeds and regressions into the working corpus; what it grew in earlier runs stays.
  for src in "$root/tests/fuzz/corpus/$t" "$root/tests/fuzz/regressions/$t"; do
    [ -d "$src" ] && find "$src" -maxdepth 1 -type f ! -name '.*' -exec cp -n -t "$corpus" {} +
  done
  local dict=()
  [ -f "$root/tests/fuzz/dict/$t.dict" ] && dict=(-dict="$root/tests/fuzz/dict/$t.dict")
  local stamp=$work/.started
  touch "$stamp"
  rm -f "$work"/fuzz-*.log
  local rc=0
  (cd "$work" && exec "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "${dict[@]}" "${extra[@]}" "$corpus") \
    >"$work/fuzz.log" 2>&1 || rc=$?
  # With -jobs each job logs to fuzz-N.log; add up the inputs of every log.
  local runs
  runs=$(find "$work" -maxdepth 1 -name 'fuzz*.log' -exec cat {} + |
    awk '/stat::number_of_executed_units:/ {n += $2} END {print n + 0}')
  local found
  found=$(find "$artifacts" -maxdepth 1 -type f -newer "$stamp" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
  if [ $rc -ne 0 ] || [ -n "$found" ]; then
    echo "fuzz $t: FINDING after $runs inputs (exit $rc); log: $work/fuzz.log"
    find "$work" -maxdepth 1 -name 'fuzz*.log' -exec grep -h -E 'invariant broken|ERROR: |SUMMARY: |runtime error' {} + |
      head -5 | sed 's/^/  /' || true
    for f in $found; do echo "  reproducer: $f"; done
    [ -n "$found" ] || echo "  no reproducer written; see the log"
    return 1
  fi
  echo "fuzz $t: $runs inputs in ${seconds} s, no finding"
}

if [ "$name" != all ]; then
  run_one "$name"
  exit $?
fi

parallel=${FUZZ_PARALLEL:-$(nproc)}
mkdir -p "$build/fuzz"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  rm -f "$build/fuzz/$t.status"
  (
    rc=0
    run_one "$t" >"$build/fuzz/$t.summary" 2>&1 || rc=$?
    echo $rc >"$build/fuzz/$t.status"
  ) &
done
wait
status=0
for t in "${targets[@]}"; do
  cat "$build/fuzz/$t.summary"
  [ "$(cat "$build/fuzz/$t.status" 2>/dev/null)" = 0 ] || status=1
done
exit $status
