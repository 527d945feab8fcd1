#!/usr/bin/env bash
# Builds and starts the Tarvex desktop tool. With --demo, simulated gateways are
# started on loopback first so every transfer works without hardware.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tarvex_ensure_deps

# The programs only, in the same build tree and type ./test.sh uses, so one
# does not undo the other's work; tests and benchmarks are left to ./test.sh.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target tarvex tarvex-cli tarvex-gateway-sim

demo=0
args=()
for a in "$@"; do
  if [ "$a" = "--demo" ]; then demo=1; else args+=("$a"); fi
done

if ((demo)); then
  source scripts/demo.sh
  tarvex_start_demo build
  trap tarvex_stop_demo EXIT
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found; starting under Xvfb."
  exec_cmd=(xvfb-run -a build/src/gui/tarvex)
else
  exec_cmd=(build/src/gui/tarvex)
fi
"${exec_cmd[@]}" ${args[@]+"${args[@]}"}
