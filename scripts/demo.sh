# Simulated gateways for ./run.sh --demo: everything on loopback.
tarvex_demo_pids=()

tarvex_start_demo() {
  local build=$1 sim="$1/src/sim/tarvex-gateway-sim"
  local dir
  dir=$(mktemp -d)
  export TARVEX_BROADCAST=127.0.0.1
  if "$sim" --help 2>/dev/null | grep -q -- --ethernet; then
    "$sim" --ethernet --bind 127.0.0.1 --type-code 5 --debug >"$dir/eth.txt" 2>&1 &
    tarvex_demo_pids+=($!)
  fi
  "$sim" --serial --type-code 2 >"$dir/serial.txt" 2>&1 &
  tarvex_demo_pids+=($!)
  sleep 1
  local line
  line=$(grep -m1 '^serial: ' "$dir/serial.txt" || true)
  if [ -n "$line" ]; then
    echo "Simulated serial gateway (Profibus, kind 1) on ${line#serial: }."
    export TARVEX_DEMO_SERIAL="${line#serial: }"
  fi
  grep -m1 '^ethernet: ' "$dir/eth.txt" 2>/dev/null | sed 's/^ethernet: /Simulated Ethernet gateway (RVK-718, kind 4) on /' || true
}

tarvex_stop_demo() {
  for p in "${tarvex_demo_pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
