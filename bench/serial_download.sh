#!/bin/bash
# Measured CLI run: a download of 48 commands to the simulated gateway at
# 115200 baud, against the simulator's own line time plus turnaround.
# Usage: bench/serial_download.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-10}
cli=$build/src/cli/tarvex-cli
sim=$build/src/sim/tarvex-gateway-sim
work=$(mktemp -d)
trap 'kill $simpid 2>/dev/null || true; rm -rf "$work"' EXIT

"$cli" new --out "$work/new.chg"
"$cli" dump "$work/new.chg" > "$work/new.json"
python3 - "$work/new.json" "$work/bench.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
j.update(DeviceType=1, FeatureV312=False)
f = j["FIELDBUS"]
f.update(BusType="Profibus", InputBytes="112", OutputBytes="112", LengthByteOrConfigMode="使用字节数选择", TransactionOrConfigData="")
s = j["CONFIG"][0]
s.update(Protocol="Modbus主站", NodeCount=1, Nodes=[{"Address": "1", "Name": "节点-1"}], CommandCount=48)
s["Commands"] = [dict(SlaveAddress="1", FunctionCode="1", StartAddress=str(i), DataCount="8", MapAddress="%X" % i,
                      BitOffset="0", ByteCount="1", WordMapping="不交换", CheckType="CRC", ScanMode="快速扫描", NodeNumber=1)
                 for i in range(48)]
json.dump(j, open(sys.argv[2], "w"), ensure_ascii=False)
PY
"$cli" build "$work/bench.json" --out "$work/bench.chg"

"$sim" --serial --type-code 2 --baud 115200 > "$work/sim.out" &
simpid=$!
for _ in $(seq 50); do grep -q '^serial: ' "$work/sim.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^serial: //p' "$work/sim.out")

now() { date +%s%N; }
# Start-up, file and checks without any exchange: the same command on a port that does not open.
t0=$(now)
for _ in $(seq "$runs"); do "$cli" download --port /dev/tarvex-bench-none "$work/bench.chg" 2>/dev/null || true; done
t1=$(now)
for _ in $(seq "$runs"); do "$cli" download --port "$port" --baud 115200 "$work/bench.chg" 2>/dev/null; done
t2=$(now)

python3 - "$t0" "$t1" "$t2" "$runs" <<'PY'
import math, sys
t0, t1, t2, runs = map(int, sys.argv[1:])
exchanges = 4 + 48  # device info, Profibus block, subnet block, clear, 48 commands
line = lambda n: math.ceil(n * 10 * 1000 / 115200)  # the simulator's pacing, ms
turnaround = 3
frames = [(3, 11), (5, 3), (17, 3), (6, 3)] + [(16, 3)] * 48
floor = sum(line(req) + turnaround + line(rep) for req, rep in frames) / exchanges
startup = (t1 - t0) / runs / 1e6
total = (t2 - t1) / runs / 1e6
per = (total - startup) / exchanges
print(f"runs {runs}: download {total:.1f} ms, start-up without exchanges {startup:.1f} ms")
print(f"per exchange {per:.2f} ms; simulator line time + turnaround {floor:.2f} ms; ratio {per / floor:.2f}")
PY
