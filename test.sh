#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; then a clang
# build with AddressSanitizer + UndefinedBehaviorSanitizer runs the core and
# integration tests and each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tarvex_ensure_deps

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTARVEX_SANITIZE=ON -DTARVEX_FUZZ=ON -DTARVEX_BENCH=OFF -DTARVEX_WITH_GUI=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan -j"$jobs" -L 'core|integration' --output-on-failure

# Each fuzz target for a short while, from its seed corpus.
fuzz_seconds=${TARVEX_FUZZ_SECONDS:-30}
for target in build-asan/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  dirs=("$corpus")
  [ -d "fuzz/corpus/${name#fuzz_}" ] && dirs+=("fuzz/corpus/${name#fuzz_}")
  echo "== $name for ${fuzz_seconds}s"
  "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 "${dirs[@]}" 2>&1 | tail -n 2
  rm -rf "$corpus"
done
echo "All tests passed."
