#!/usr/bin/env bash
# new / dump / build through the real tarvex-cli.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" new --out "$work/a.chg"
"$cli" dump "$work/a.chg" >"$work/a.json"
grep -q '"DeviceType": 4' "$work/a.json" || fail "new configuration is not kind 4"
grep -q '"BusType": "EtherNet/IP"' "$work/a.json" || fail "BusType missing"
grep -q '"Protocol": "通用模式"' "$work/a.json" || fail "subnet 1 protocol"

# A format-233 file with nodes and commands round-trips byte for byte.
python3 - "$work/a.json" "$work/old.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
j["FileVersion"] = 233
j["DeviceType"] = 1
j["FeatureV312"] = False
j["FeatureV233A"] = True
for c in j["CONFIG"]:
    for k in ("DoubleErrorClear", "CommandStatus", "TimeoutAction", "TimeoutCount", "StartChar", "EndChar"):
        c[k] = ""
j["FIELDBUS"]["LengthByteOrConfigMode"] = ""
j["FIELDBUS"]["TransactionOrConfigData"] = ""
s = j["CONFIG"][0]
s["Protocol"] = "Modbus主站"
s["NodeCount"] = 2
s["Nodes"] = [{"Address": "5", "Name": "节点-5"}, {"Address": "-1", "Name": "新节点"}]
s["CommandCount"] = 1
s["Commands"] = [{"SlaveAddress": "5", "FunctionCode": "3", "StartAddress": "0", "DataCount": "10",
                  "MapAddress": "0", "BitOffset": "0", "ByteCount": "20", "WordMapping": "全字",
                  "CheckType": "CRC", "ScanMode": "快速扫描", "NodeNumber": 2}]
json.dump(j, open(sys.argv[2], "w"), ensure_ascii=False)
PY
"$cli" build "$work/old.json" --out "$work/old.chg"
"$cli" dump "$work/old.chg" >"$work/old2.json"
"$cli" build "$work/old2.json" --out "$work/old2.chg"
cmp "$work/old.chg" "$work/old2.chg" || fail "format 233 does not round-trip"
grep -q '"FileVersion": 233' "$work/old2.json" || fail "format 233 lost"

# Refusals write nothing and exit 1.
echo '{ not json' >"$work/bad.json"
set +e
"$cli" build "$work/bad.json" --out "$work/bad.chg" 2>"$work/err.txt"; rc=$?
set -e
[ $rc -eq 1 ] || fail "malformed JSON exit $rc"
[ ! -e "$work/bad.chg" ] || fail "malformed JSON wrote a file"
grep -q 'JSON' "$work/err.txt" || fail "no message for malformed JSON"

sed 's/"NodeCount": 2/"NodeCount": 9/' "$work/old.json" >"$work/count.json"
set +e
"$cli" build "$work/count.json" --out "$work/count.chg" 2>"$work/err.txt"; rc=$?
set -e
[ $rc -eq 1 ] || fail "count 9 exit $rc"
[ ! -e "$work/count.chg" ] || fail "count 9 wrote a file"
grep -q 'CONFIG\[0\].NodeCount' "$work/err.txt" || fail "message does not name the key: $(cat "$work/err.txt")"

set +e
"$cli" dump "$work/missing.chg" 2>"$work/err.txt"; rc=$?
set -e
[ $rc -eq 1 ] || fail "missing file exit $rc"
grep -qx "没有找到 $work/missing.chg。" "$work/err.txt" || fail "missing-file message: $(cat "$work/err.txt")"

set +e
"$cli" frobnicate 2>/dev/null; rc=$?
set -e
[ $rc -eq 2 ] || fail "bad usage exit $rc"
echo "ok"
