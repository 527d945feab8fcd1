# Simulated gateways for ./run.sh --demo: everything on loopback.
#   - an Ethernet gateway (RVK-718, kind 4) on 127.0.0.1 that answers the search,
#     takes and gives configurations over TCP and streams debug records;
#   - a serial gateway (Profibus, kind 1) on a pseudo-terminal, offered first in
#     the serial port list, with a sample configuration of its kind to open.
tarvex_demo_pids=()
tarvex_demo_dir=

tarvex_start_demo() {
  local build=$1
  local sim="$build/src/sim/tarvex-gateway-sim" cli="$build/src/cli/tarvex-cli"
  tarvex_demo_dir=$(mktemp -d)
  local dir=$tarvex_demo_dir
  # The search asks loopback only; nothing leaves this machine.
  export TARVEX_BROADCAST=127.0.0.1
  "$sim" --ethernet --bind 127.0.0.1 --type-code 5 >"$dir/eth.txt" 2>"$dir/eth.err" &
  tarvex_demo_pids+=($!)
  "$sim" --serial --type-code 2 >"$dir/serial.txt" 2>"$dir/serial.err" &
  tarvex_demo_pids+=($!)

  local eth="" pty="" i
  for i in $(seq 1 50); do
    eth=$(sed -n 's/^ethernet: //p' "$dir/eth.txt" | head -n1)
    pty=$(sed -n 's/^serial: //p' "$dir/serial.txt" | head -n1)
    [ -n "$eth" ] && [ -n "$pty" ] && break
    sleep 0.1
  done
  if [ -n "$eth" ]; then
    echo "Simulated Ethernet gateway (RVK-718, kind 4) on $eth."
  else
    echo "The simulated Ethernet gateway did not start: $(cat "$dir/eth.err")" >&2
  fi
  if [ -n "$pty" ]; then
    export TARVEX_EXTRA_PORTS=$pty
    echo "Simulated serial gateway (Profibus, kind 1) on $pty."
    if [ -x "$cli" ] && "$cli" new --kind 1 --out "$dir/串口网关示例.chg" 2>/dev/null; then
      echo "A configuration for it to open: $dir/串口网关示例.chg"
    fi
  else
    echo "The simulated serial gateway did not start: $(cat "$dir/serial.err")" >&2
  fi
}

tarvex_stop_demo() {
  local p
  for p in "${tarvex_demo_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${tarvex_demo_pids[@]}"; do wait "$p" 2>/dev/null || true; done
  tarvex_demo_pids=()
  [ -n "$tarvex_demo_dir" ] && rm -rf "$tarvex_demo_dir"
  tarvex_demo_dir=
}
