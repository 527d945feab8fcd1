# Simulated gateways for ./run.sh --demo: everything on loopback.
#   - an Ethernet gateway (RVK-718, kind 4) on 127.0.0.1 that answers the search,
#     takes and gives configurations over TCP and streams debug records;
#   - a serial gateway (Profibus, kind 1) on a pseudo-terminal, offered first in
#     the serial port list, with a sample configuration of its kind to open;
#   - a second serial gateway (kind 3) that streams debug records on its own
#     pseudo-terminal: a streaming gateway does not take configurations.
tarvex_demo_pids=()
tarvex_demo_dir=

tarvex_start_demo() {
  local build=$1
  local sim="$build/src/sim/tarvex-gateway-sim" cli="$build/src/cli/tarvex-cli"
  tarvex_demo_dir=$(mktemp -d)
  local dir=$tarvex_demo_dir
  # The search asks loopback only; nothing leaves this machine.
  export TARVEX_BROADCAST=127.0.0.1
  "$sim" --ethernet --debug --bind 127.0.0.1 --type-code 5 >"$dir/eth.txt" 2>"$dir/eth.err" &
  tarvex_demo_pids+=($!)
  "$sim" --serial --type-code 2 >"$dir/serial.txt" 2>"$dir/serial.err" &
  tarvex_demo_pids+=($!)
  "$sim" --serial --debug --type-code 4 >"$dir/debug.txt" 2>"$dir/debug.err" &
  tarvex_demo_pids+=($!)

  local eth="" pty="" dbg="" i
  for i in $(seq 1 50); do
    eth=$(sed -n 's/^ethernet: //p' "$dir/eth.txt" | head -n1)
    pty=$(sed -n 's/^serial: //p' "$dir/serial.txt" | head -n1)
    dbg=$(sed -n 's/^serial: //p' "$dir/debug.txt" | head -n1)
    [ -n "$eth" ] && [ -n "$pty" ] && [ -n "$dbg" ] && break
    sleep 0.1
  done
  if [ -n "$eth" ]; then
    echo "Simulated Ethernet gateway (RVK-718, kind 4) on $eth."
  else
    echo "The simulated Ethernet gateway did not start: $(cat "$dir/eth.err")" >&2
  fi
  if [ -n "$pty" ]; then
    export TARVEX_EXTRA_PORTS=$pty${dbg:+:$dbg}
    echo "Simulated serial gateway (Profibus, kind 1) on $pty."
    [ -n "$dbg" ] && echo "Simulated serial gateway streaming debug records (kind 3) on $dbg."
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
