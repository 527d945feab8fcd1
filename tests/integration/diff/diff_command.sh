#!/usr/bin/env bash
# diff through the real tarvex-cli: output, exit codes, --json.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { set +e; "$@" >"$work/out.txt" 2>"$work/err.txt"; rc=$?; set -e; }

"$cli" new --out "$work/a.chg"
cp "$work/a.chg" "$work/same.chg"
run "$cli" diff "$work/a.chg" "$work/same.chg"
[ $rc -eq 0 ] || fail "equal files exit $rc"
[ ! -s "$work/out.txt" ] || fail "equal files printed: $(cat "$work/out.txt")"

"$cli" dump "$work/a.chg" >"$work/a.json"
python3 - "$work/a.json" "$work/b.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
s = j["CONFIG"][1]
s["NodeCount"] = 1
s["Nodes"] = [{"Address": "5", "Name": "节点-5"}]
s["CommandCount"] = 4
s["Commands"] = [{"SlaveAddress": "5", "FunctionCode": "3", "StartAddress": "0", "DataCount": "1",
                  "MapAddress": "0", "BitOffset": "0", "ByteCount": "2", "WordMapping": "交换",
                  "CheckType": "CRC", "ScanMode": "快速扫描", "NodeNumber": 1}] * 4
json.dump(j, open(sys.argv[2], "w"), ensure_ascii=False)
s["Commands"] = [dict(c) for c in s["Commands"]]
s["Commands"][3]["MapAddress"] = "10"
j["DeviceType"] = 2
json.dump(j, open(sys.argv[2] + ".c", "w"), ensure_ascii=False)
PY
"$cli" build "$work/b.json" --out "$work/b.chg"
"$cli" build "$work/b.json.c" --out "$work/c.chg"

run "$cli" diff "$work/b.chg" "$work/c.chg"
[ $rc -eq 1 ] || fail "different files exit $rc"
printf '%s\n' 'DeviceType: 4 → 2' 'CONFIG[1].Commands[3].MapAddress: "0" → "10"' >"$work/want.txt"
diff "$work/want.txt" "$work/out.txt" || fail "diff lines"

run "$cli" diff "$work/a.chg" "$work/b.chg"
[ $rc -eq 1 ] || fail "added entries exit $rc"
grep -qxF 'CONFIG[1].NodeCount: 0 → 1' "$work/out.txt" || fail "node count line"
grep -qF 'CONFIG[1].Nodes[0]: 无 → {"Address":"5","Name":"节点-5"}' "$work/out.txt" || fail "added node line"
[ "$(grep -c '^CONFIG\[1\]\.Commands\[[0-3]\]: 无 → {' "$work/out.txt")" -eq 4 ] || fail "added commands"

run "$cli" diff --json "$work/b.chg" "$work/c.chg"
[ $rc -eq 1 ] || fail "--json exit $rc"
python3 - "$work/out.txt" <<'PY' || fail "--json list"
import json, sys
d = json.load(open(sys.argv[1]))
assert d == [{"path": "DeviceType", "old": 4, "new": 2},
             {"path": "CONFIG[1].Commands[3].MapAddress", "old": "0", "new": "10"}], d
PY

# Bad usage and unreadable files: exit 2, nothing on stdout.
run "$cli" diff "$work/a.chg"
[ $rc -eq 2 ] || fail "one file exit $rc"
run "$cli" diff "$work/a.chg" "$work/missing.chg"
[ $rc -eq 2 ] || fail "missing file exit $rc"
[ ! -s "$work/out.txt" ] || fail "missing file printed a difference"
[ -s "$work/err.txt" ] || fail "missing file without a message"
echo ok
