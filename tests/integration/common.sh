# Shared by the integration scripts; source it once $cli (and $sim where a
# simulator runs) are set. A work folder that is always removed, simulators
# that are always stopped, loopback addresses of this run only, and
# configurations made through the real tarvex-cli.
work=$(mktemp -d)
sims=()
cleanup() {
  for p in "${sims[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL${case_name:+ ($case_name)}: $*" >&2; exit 1; }

# A block of 16 loopback addresses derived from the process id, so that two
# test runs on one machine never bind the same address and port.
loopback_block=$(( ($$ % 524288) * 16 ))
# loopback N: the N-th address (0..13) of this run's block.
loopback() {
  local b=$loopback_block
  echo "127.$(( (b >> 16) + 1 )).$(( (b >> 8) & 255 )).$(( (b & 255) + 1 + $1 ))"
}

# start_sim NAME PREFIX ARGS...: runs the simulator until the script ends and
# waits for its "PREFIX: VALUE" line; VALUE is left in $simvalue, the output in
# $work/NAME.out and $work/NAME.err.
start_sim() {
  local name=$1 prefix=$2 pid
  shift 2
  # The files exist before the first look: the background shell may not have opened them yet.
  : >"$work/$name.out"
  : >"$work/$name.err"
  "$sim" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  sims+=("$pid")
  # Waits for the line while the simulator lives: a loaded machine may take
  # long to start it, and one that ended is reported at once.
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    simvalue=$(sed -n "s/^$prefix: //p" "$work/$name.out" | head -n1)
    [ -n "$simvalue" ] && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      grep -qi "in use" "$work/$name.err" &&
        fail "simulator $name: its address is in use by another program on this machine: $(cat "$work/$name.err")"
      fail "simulator $name ended: $(cat "$work/$name.err")"
    fi
    sleep 0.05
  done
  fail "simulator $name did not print $prefix: $(cat "$work/$name.err")"
}

# make_chg OUT PYTHON-EDIT: a new configuration edited as JSON (the edit sees
# it as j), built into OUT.
make_chg() {
  local out=$1 edit=$2
  "$cli" new --out "$work/base.chg"
  "$cli" dump "$work/base.chg" >"$work/base.json"
  python3 - "$work/base.json" "$work/edited.json" "$edit" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
exec(sys.argv[3])
json.dump(j, open(sys.argv[2], "w"), ensure_ascii=False)
PY
  "$cli" build "$work/edited.json" --out "$out"
}
