#!/usr/bin/env bash
# map / check through the real tarvex-cli.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" new --out "$work/new.chg"
"$cli" dump "$work/new.chg" >"$work/new.json"

# make NAME DEVICETYPE V312 FIELDBUS-JSON COMMANDS-JSON [SUBNET1-JSON]: a *.chg with
# subnet 1 a Modbus master holding node 5 and the given commands.
make() {
  python3 - "$work/new.json" "$work/$1.json" "$2" "$3" "$4" "$5" "${6:-{\}}" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
j["DeviceType"] = int(sys.argv[3])
j["FeatureV312"] = sys.argv[4] == "1"
j["FIELDBUS"].update(json.loads(sys.argv[5]))
s = j["CONFIG"][0]
s["Protocol"] = "Modbus主站"
s["NodeCount"] = 1
s["Nodes"] = [{"Address": "5", "Name": "节点-5"}]
cmds = []
for fc, count, addr in json.loads(sys.argv[6]):
    cmds.append({"SlaveAddress": "5", "FunctionCode": fc, "StartAddress": "0", "DataCount": count,
                 "MapAddress": addr, "BitOffset": "0", "ByteCount": "", "WordMapping": "不交换",
                 "CheckType": "CRC", "ScanMode": "快速扫描", "NodeNumber": 1})
s["Commands"] = cmds
s["CommandCount"] = len(cmds)
s.update(json.loads(sys.argv[7]))
json.dump(j, open(sys.argv[2], "w"), ensure_ascii=False)
PY
  "$cli" build "$work/$1.json" --out "$work/$1.chg"
}

# run NAME ARGS...: exit code in $rc, stdout in $work/out, stderr in $work/err.
run() {
  set +e
  "$cli" "$@" >"$work/out" 2>"$work/err"; rc=$?
  set -e
}

field() {  # field FILE KEY: the values of KEY in the first subnet's commands, one line
  "$cli" dump "$1" | python3 -c "import json,sys; j=json.load(sys.stdin); print(' '.join(c[sys.argv[1]] for c in j['CONFIG'][0]['Commands']))" "$2"
}

# Coils 10 and holding registers 5 on a Profibus gateway.
make plain 1 0 '{"InputBytes": "112", "OutputBytes": "112"}' '[["1","10","77"],["3","5","77"]]'
cp "$work/plain.chg" "$work/plain.orig"
run map "$work/plain.chg" --out "$work/mapped.chg"
[ $rc -eq 0 ] || fail "map exit $rc: $(cat "$work/err")"
cmp -s "$work/plain.chg" "$work/plain.orig" || fail "map --out changed its input"
[ "$(field "$work/mapped.chg" MapAddress)" = "0 2" ] || fail "addresses: $(field "$work/mapped.chg" MapAddress)"
[ "$(field "$work/mapped.chg" ByteCount)" = "2 10" ] || fail "byte counts: $(field "$work/mapped.chg" ByteCount)"
run check "$work/mapped.chg"
[ $rc -eq 0 ] || fail "check of a mapped file exit $rc: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "check printed conflicts: $(cat "$work/out")"

# Without --out the input is rewritten.
run map "$work/plain.chg"
[ $rc -eq 0 ] || fail "map in place exit $rc"
[ "$(field "$work/plain.chg" MapAddress)" = "0 2" ] || fail "map in place did not rewrite"

# Two reads at 0 with two registers each conflict on bytes 0 to 3.
make clash 1 0 '{}' '[["3","2","0"],["4","2","0"]]'
run check "$work/clash.chg"
[ $rc -eq 1 ] || fail "conflict exit $rc"
[ "$(tr '\n' ' ' <"$work/out")" = "冲突的字节地址: 0000 0001 0002 0003 " ] || fail "conflict addresses: $(cat "$work/out")"

# A read and a local-exchange write on the same bytes do not.
make local 1 0 '{}' '[["3","1","0"],["6","1","0"]]'
run check "$work/local.chg"
[ $rc -eq 0 ] || fail "local exchange exit $rc: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "local exchange reported: $(cat "$work/out")"

# An incomplete subnet: the detail message, then the caller's message.
make incomplete 1 0 '{}' '[["3","1","0"]]' '{"ResponseTimeout": "-1"}'
run check "$work/incomplete.chg"
[ $rc -eq 1 ] || fail "incomplete exit $rc"
grep -qx '"子网1响应等待时间未填' "$work/err" || fail "detail missing: $(cat "$work/err")"
grep -qx "信息配置未完成，请继续完成配置后再下载!" "$work/err" || fail "caller message: $(cat "$work/err")"

# Beyond the 512 bytes of an Ethernet gateway: reported, written, exit 1.
make big 4 1 '{}' '[["1","4097","0"],["2","8","0"]]'
run map "$work/big.chg" --out "$work/big-mapped.chg"
[ $rc -eq 1 ] || fail "limit exit $rc"
[ "$(cat "$work/err")" = "数据映射地址超出最大有效值!" ] || fail "limit message: $(cat "$work/err")"
[ "$(field "$work/big-mapped.chg" MapAddress)" = "0 201" ] || fail "limit addresses: $(field "$work/big-mapped.chg" MapAddress)"

# Invalid Profibus configuration data: reported, nothing written.
make bad 1 0 '{"LengthByteOrConfigMode": "输入配置数据", "TransactionOrConfigData": "0F"}' '[["3","1","9"]]'
python3 - "$work/bad.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1])); j["FeatureV233A"] = True
json.dump(j, open(sys.argv[1], "w"), ensure_ascii=False)
PY
"$cli" build "$work/bad.json" --out "$work/bad.chg"
run map "$work/bad.chg" --out "$work/bad-mapped.chg"
[ $rc -eq 1 ] || fail "invalid data exit $rc"
[ "$(cat "$work/err")" = "Profibus配置数据的数值出错" ] || fail "invalid data message: $(cat "$work/err")"
[ ! -e "$work/bad-mapped.chg" ] || fail "invalid data wrote a file"

run map "$work/missing.chg"
[ $rc -eq 1 ] || fail "missing file exit $rc"
run check
[ $rc -eq 2 ] || fail "check without a file exit $rc"
echo ok
