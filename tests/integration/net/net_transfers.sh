#!/usr/bin/env bash
# Ethernet search and transfers through the real tarvex-cli and the simulated
# gateway, on loopback addresses of this run's own.
set -euo pipefail
cli=$1
sim=$2
case_name=$3
. "$(dirname "$0")/../common.sh"
# The n-th address of this case (0 = the first of this run's block).
at() { loopback "$1"; }
addr=$(at 0)

# start_gw NAME ADDRESS [flags...]: an Ethernet simulator on ADDRESS until the case ends.
start_gw() {
  local name=$1 bind=$2
  shift 2
  start_sim "$name" ethernet --ethernet --bind "$bind" "$@"
  [ "$simvalue" = "$bind" ] || fail "simulator $name is on $simvalue, not $bind"
}

# expect RC MESSAGE cmd...: runs the CLI, checks its exit code and that stderr has MESSAGE.
expect() {
  local want=$1 message=$2 rc=0
  shift 2
  "$cli" "$@" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
  [ "$rc" -eq "$want" ] || fail "$* exited $rc, wanted $want: $(cat "$work/err.txt")"
  [ -z "$message" ] || grep -qxF -- "$message" "$work/err.txt" || fail "$*: no \"$message\" in: $(cat "$work/err.txt")"
}

tab=$'\t'

# net_chg OUT VARIANT: a new configuration with the edits of VARIANT.
net_chg() {
  make_chg "$1" "variant = '$2'
$net_edits"
}
net_edits='
cmd = lambda slave, fc, start, count, addr, node: {
    "SlaveAddress": slave, "FunctionCode": fc, "StartAddress": start, "DataCount": count,
    "MapAddress": addr, "BitOffset": "0", "ByteCount": "", "WordMapping": "不交换",
    "CheckType": "CRC", "ScanMode": "快速扫描", "NodeNumber": node}
fb, s1, s2 = j["FIELDBUS"], j["CONFIG"][0], j["CONFIG"][1]
if variant == "generic":
    fb["IpAddress"] = "192.168.0.77"
    fb["LengthByteOrConfigMode"] = "开启"
    s1["FrameControl"] = "分隔符"; s1["StartChar"] = "2"; s1["EndChar"] = "3"
    s1["GenericBaud"] = "9600"; s1["GenericParity"] = "奇校验"
elif variant == "unfilled":
    s2["NodeCount"] = 1
    s2["Nodes"] = [{"Address": "-1", "Name": "新节点"}]
elif variant == "modbus":
    j["FeatureV312"] = False
    fb["IpMode"] = "BOOTP"; fb["Dns1"] = "8.8.4.4"; fb["Dns2"] = "10.0.0.1"
    s1["Protocol"] = "Modbus主站"; s1["MasterTransmission"] = "ASCII"; s1["MasterBaud"] = "38400"
    s1["NodeCount"] = 2
    s1["Nodes"] = [{"Address": "5", "Name": "节点-5"}, {"Address": "7", "Name": "节点-7"}]
    s1["CommandCount"] = 3
    s1["Commands"] = [cmd("5", "3", "0", "10", "0", 1), cmd("7", "1", "16", "17", "14", 2),
                      cmd("5", "16", "100", "4", "4000", 1)]
    s2["NodeCount"] = 1
    s2["Nodes"] = [{"Address": "9", "Name": "节点-9"}]
    s2["CommandCount"] = 1
    s2["Commands"] = [cmd("9", "4", "258", "2", "1f0", 1)]
'

# same_fields A.chg B.chg: the fields an Ethernet round trip carries are equal.
same_fields() {
  "$cli" dump "$1" >"$work/a.json"
  "$cli" dump "$2" >"$work/b.json"
  python3 - "$work/a.json" "$work/b.json" <<'PY' || fail "round trip differs"
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
bad = []
def same(path, x, y):
    if x != y: bad.append(f"{path}: {x!r} != {y!r}")
for k in ("IpMode", "IpAddress", "SubnetMask", "GatewayAddress"):
    same(k, a["FIELDBUS"][k], b["FIELDBUS"][k])
generic = a["CONFIG"][0]["Protocol"] == "通用模式"
keys = ("LengthByteOrConfigMode", "TransactionOrConfigData") if generic else ("Dns1", "Dns2")
for k in keys:
    same(k, a["FIELDBUS"][k], b["FIELDBUS"][k])
for n in (0, 1):
    x, y = a["CONFIG"][n], b["CONFIG"][n]
    keys = ["Protocol"]
    if generic and n == 0:
        keys += ["GenericBaud", "GenericParity", "FrameControl", "CharTimeout", "CharCount",
                 "StartChar", "EndChar", "AutoSend", "AutoSendPeriod", "UseCrc"]
    else:
        keys += ["MasterBaud", "MasterParity", "ResponseTimeout", "PollDelay", "OutputMode",
                 "ScanRatio", "CommandCount", "NodeCount", "Nodes"]
        if n == 0: keys.append("MasterTransmission")
    for k in keys:
        same(f"CONFIG[{n}].{k}", x[k], y[k])
    if "Commands" in y and not (generic and n == 0):
        for i, (c, d) in enumerate(zip(x["Commands"], y["Commands"])):
            for k in ("SlaveAddress", "FunctionCode", "StartAddress", "DataCount", "MapAddress",
                      "BitOffset", "WordMapping", "ScanMode", "NodeNumber"):
                same(f"CONFIG[{n}].Commands[{i}].{k}", c[k], d[k])
if bad:
    print("\n".join(bad), file=sys.stderr)
    sys.exit(1)
PY
}

"$cli" new --out "$work/new.chg"

case $case_name in
search_direct)
  start_gw gw "$addr" --firmware 2.10 --mac 00-1a-2b-3c-4d-5e --remote off
  expect 0 "" search --target "$addr"
  printf '1\tRVK-718\t%s\t00-1a-2b-3c-4d-5e\t2.10\t禁止远程配置\n' "$addr" | cmp - "$work/out.txt" ||
    fail "direct row: $(cat "$work/out.txt")"
  # Nobody at the next address: no row, exit 1.
  expect 1 "没有搜索到网关" search --target "$(at 1)"
  [ ! -s "$work/out.txt" ] || fail "rows without a gateway"
  ;;
search_broadcast)
  start_gw gw "$addr" --gateways 2 --model-code 30718
  expect 0 "" search --broadcast "$addr"
  printf ' 1\tRVK-718\t%s\t00-1a-2b-3c-4d-5e\t4.0\t允许远程配置\n 2\tRVK-718\t%s\t00-1a-2b-3c-4d-5f\t4.0\t允许远程配置\n' \
    "$addr" "$(at 1)" | cmp - "$work/out.txt" || fail "broadcast rows: $(cat "$work/out.txt")"
  # The environment names the broadcast address as well.
  TARVEX_BROADCAST=$addr expect 0 "" search
  [ "$(wc -l <"$work/out.txt")" -eq 2 ] || fail "TARVEX_BROADCAST rows: $(cat "$work/out.txt")"
  ;;
search_none)
  start_gw gw "$addr" --no-search-reply
  start=$(date +%s%N)
  expect 1 "没有搜索到网关" search --broadcast "$addr"
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  # Five requests of 300 ms + 350 ms each, then the sixth tick.
  [ "$elapsed" -ge 3000 ] || fail "search gave up after ${elapsed} ms"
  expect 1 "没有搜索到网关" net-download --broadcast "$addr" "$work/new.chg"
  ;;
download_generic)
  start_gw gw "$addr"
  net_chg "$work/generic.chg" generic
  expect 0 "下载完成!" net-download --target "$addr" "$work/generic.chg" --restart
  grep -qxF "是否要远程执行重新启动网关操作?" "$work/err.txt" || fail "no restart question"
  # The simulator prints it when the command arrives, which a loaded machine may delay.
  deadline=$((SECONDS + 30))
  until grep -qx restart "$work/gw.out" || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
  grep -qx restart "$work/gw.out" || fail "the gateway did not restart"
  expect 0 "上载完成!" net-upload --target "$addr" --out "$work/up.chg"
  same_fields "$work/generic.chg" "$work/up.chg"
  # Without --restart the question is answered Cancel: nothing more is sent.
  expect 0 "下载完成!" net-download --broadcast "$addr" "$work/generic.chg"
  sleep 0.2
  [ "$(grep -cx restart "$work/gw.out")" -eq 1 ] || fail "restart sent without --restart"
  ;;
download_modbus)
  start_gw gw "$addr"
  net_chg "$work/modbus.chg" modbus
  expect 0 "下载完成!" net-download --target "$addr" "$work/modbus.chg"
  expect 0 "上载完成!" net-upload --broadcast "$addr" --pick 1 --like "$work/modbus.chg" --out "$work/up.chg"
  same_fields "$work/modbus.chg" "$work/up.chg"
  "$cli" dump "$work/up.chg" >"$work/up.json"
  grep -q '"MapAddress": "1f0"' "$work/up.json" || fail "subnet 2 map address"
  ;;
refusals)
  net_chg "$work/unfilled.chg" unfilled
  start_gw gw "$(at 8)"
  expect 1 "节点地址不能为空!" net-download --target "$(at 8)" "$work/unfilled.chg"
  start_gw off "$(at 0)" --remote off
  expect 1 "远程配置被禁止，请检查本地拨码开关的状态!" net-download --target "$(at 0)" "$work/new.chg"
  start_gw other "$(at 1)" --model-code 12345
  expect 1 "您选择的是不支持设备，请重新搜索选择RVK-718设备！" net-download --broadcast "$(at 1)" "$work/new.chg"
  expect 1 "您选择的是不支持设备，请重新搜索选择RVK-718设备！" net-upload --broadcast "$(at 1)" --out "$work/x.chg"
  start_gw refuse "$(at 2)" --tcp-fault refuse
  expect 1 "连接失败,请确认IP地址和端口号是否正确!" net-download --target "$(at 2)" "$work/new.chg"
  expect 1 "连接失败,请确认IP地址和端口号是否正确!" net-upload --target "$(at 2)" --out "$work/x.chg"
  start_gw ack "$(at 3)" --tcp-fault wrong-ack
  expect 1 "写入失败!" net-download --target "$(at 3)" "$work/new.chg" --restart
  grep -qF "是否要远程执行" "$work/err.txt" && fail "restart offered after a failed download"
  start_gw closer "$(at 4)" --tcp-fault close
  expect 1 "写入失败!" net-download --target "$(at 4)" "$work/new.chg"
  start_gw mute "$(at 5)" --tcp-fault no-answer
  expect 1 "写入配置失败,请确认IP地址和端口号是否正确!" net-download --target "$(at 5)" "$work/new.chg"
  # Row 2 of a two-gateway answer names an address where nothing listens.
  start_gw two "$(at 6)" --gateways 2
  expect 1 "连接失败,请确认IP地址和端口号是否正确!" net-download --broadcast "$(at 6)" --pick 2 "$work/new.chg"
  expect 1 "搜索列表中没有第 3 行" net-download --broadcast "$(at 6)" --pick 3 "$work/new.chg"
  [ ! -e "$work/x.chg" ] || fail "a failed upload wrote a file"
  ;;
upload_faults)
  start_gw ack "$(at 0)" --tcp-fault wrong-ack
  expect 1 "读取配置失败!" net-upload --target "$(at 0)" --out "$work/x.chg"
  start_gw closer "$(at 1)" --tcp-fault close
  expect 1 "读取配置失败!" net-upload --target "$(at 1)" --out "$work/x.chg"
  start_gw mute "$(at 2)" --tcp-fault no-answer
  expect 1 "读取配置失败,请确认IP地址和端口号是否正确!" net-upload --target "$(at 2)" --out "$work/x.chg"
  [ ! -e "$work/x.chg" ] || fail "a failed upload wrote a file"
  # A reply cut after its header decodes as zero values.
  start_gw short "$(at 3)" --tcp-fault short
  expect 0 "上载完成!" net-upload --target "$(at 3)" --out "$work/short.chg"
  "$cli" dump "$work/short.chg" >"$work/short.json"
  grep -q '"IpAddress": "0.0.0.0"' "$work/short.json" || fail "short reply IP"
  [ "$(grep -c '"Protocol": "Modbus主站"' "$work/short.json")" -ge 2 ] || fail "short reply protocols"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "ok: $case_name"
