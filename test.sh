#!/usr/bin/env bash
# Builds what users get (Release, warnings as errors) and runs every test; then
# a clang build with AddressSanitizer + UndefinedBehaviorSanitizer runs the core
# and integration tests and each fuzz target over its corpus and the shared
# regression inputs, with a fixed seed and number of runs so the same tree
# always gives the same answer. Longer random fuzzing: scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tarvex_ensure_deps

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DBUILD_TESTING=ON -DTARVEX_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DTARVEX_SANITIZE=ON -DTARVEX_FUZZ=ON -DTARVEX_BENCH=OFF \
  -DTARVEX_WITH_GUI=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan -j"$jobs" -L 'core|integration' --output-on-failure

fuzz_runs=${TARVEX_FUZZ_RUNS:-20000}
regressions=()
[ -d ../shared/regressions ] && regressions+=(../shared/regressions)
artifacts=build-asan/fuzz-artifacts
rm -rf "$artifacts"
mkdir -p "$artifacts"
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  target=build-asan/fuzz/fuzz_$name
  work=$(mktemp -d)
  seeds=("$work")
  [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
  log=$artifacts/$name.log
  echo "== fuzz_$name: $fuzz_runs runs, seed 1"
  # New inputs go to the throw-away first directory; the corpus stays as it is.
  if ! "$target" -seed=1 -runs="$fuzz_runs" -rss_limit_mb=2048 -timeout=60 \
      -artifact_prefix="$artifacts/$name-" "${seeds[@]}" ${regressions[@]+"${regressions[@]}"} \
      >"$log" 2>&1; then
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" || tail -n 30 "$log"
    echo "fuzz_$name failed; full log: $log. Once fixed, keep the input in fuzz/corpus/$name/." >&2
    rm -rf "$work"
    exit 1
  fi
  grep -E '^Done' "$log" || true
  rm -rf "$work"
done
echo "All tests passed."
