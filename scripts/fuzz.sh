#!/usr/bin/env bash
# Random exploration with the libFuzzer targets, for developers:
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 60 s each, every target)
# Targets run one after another from their corpus (fuzz/corpus/<name>) and the
# shared regression inputs; inputs found along the way are kept in a throw-away
# directory, but an input that crashes, hangs or exhausts memory is saved into
# the target's corpus so ./test.sh runs it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=${TARVEX_ASAN_BUILD:-build-asan}

if [ ! -d "$build" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTARVEX_SANITIZE=ON -DTARVEX_FUZZ=ON -DTARVEX_BENCH=OFF -DTARVEX_WITH_GUI=OFF
fi
names=("$@")
if ((${#names[@]} == 0)); then
  for src in fuzz/*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi
targets=()
for n in "${names[@]}"; do targets+=("fuzz_${n#fuzz_}"); done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  corpus=fuzz/corpus/$name
  mkdir -p "$corpus"
  work=$(mktemp -d)
  seeds=("$corpus")
  [ -d ../shared/regressions ] && seeds+=(../shared/regressions)
  log=$(mktemp)
  echo "== $target for ${seconds}s"
  if "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
      -artifact_prefix="$corpus/" -print_final_stats=1 "$work" "${seeds[@]}" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" || true
  else
    grep -E 'ERROR|SUMMARY|Test unit written|^stat::number_of_executed_units' "$log" || tail -n 20 "$log"
    failed+=("$target")
  fi
  rm -rf "$work" "$log"
done

if ((${#failed[@]})); then
  echo "Crashing inputs saved in fuzz/corpus/ for: ${failed[*]}" >&2
  exit 1
fi
