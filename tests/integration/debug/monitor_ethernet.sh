#!/usr/bin/env bash
# The Ethernet debug monitor against the simulator on a loopback address of its own.
set -euo pipefail
sim=$1
cli=$2
. "$(dirname "$0")/common.sh"
addr=$(loopback 0)

start_sim sim ethernet --ethernet --debug --bind "$addr"

expect_exit 0 "$cli" monitor --target "$addr" --count 12 --save "$work/saved.txt"
cp "$work/out" "$work/rows"
check_rows "$work/rows" 5 12
for s in 响应正确 响应异常 响应错误; do grep -qP "^[12]\t$s\t" "$work/rows" || fail "no $s row"; done
grep -qP '^[12]\t响应超时\t\t\t$' "$work/rows" || fail "time-out row: $(cat "$work/rows")"
grep -qP '^[12]\t响应异常\t\d+\t\d+\t[2-8]$' "$work/rows" || fail "exception row: $(cat "$work/rows")"
[ "$(grep -c '^串口索引	' "$work/saved.txt")" -eq 12 ] || fail "save file: $(cat "$work/saved.txt")"
grep -qP '^串口索引\t$' "$work/saved.txt" || fail "time-out block keeps its index"

# Broadcast mode on the loopback address, first row of the list.
expect_exit 0 "$cli" monitor --broadcast "$addr" --pick 1 --count 2
check_rows "$work/out" 5 2

expect_exit 0 "$cli" monitor-write --target "$addr" --address 4000 --data "0a 0B"
check_rows "$work/out" 5 1
grep -q "memory write at 4000, 2 bytes" "$work/sim.err" || fail "simulator saw no write"
expect_exit 0 "$cli" monitor --target "$addr" --count 12
grep -qP '^1\t响应正确\t2\t100\t0a 0b 00 00 $' "$work/out" || fail "write not reported back: $(cat "$work/out")"

expect_exit 1 "$cli" monitor-write --target "$addr" --address 3fff --data "01"
grep -qx '内存映射地址超出指定范围!' "$work/err" || fail "range refusal: $(cat "$work/err")"
[ "$(grep -c 'memory write' "$work/sim.err")" -eq 1 ] || fail "a refused write reached the simulator"

# A stored write command mapped at 4010 (hexadecimal) reports what was written there.
make_chg "$work/stored.chg" '
s = j["CONFIG"][1]
s["NodeCount"] = 1
s["Nodes"] = [{"Address": "7", "Name": "节点-1"}]
s["CommandCount"] = 1
s["Commands"] = [{"SlaveAddress": "7", "FunctionCode": "16", "StartAddress": "200", "DataCount": "2",
                  "MapAddress": "4010", "BitOffset": "0", "ByteCount": "4", "WordMapping": "不交换",
                  "CheckType": "CRC", "ScanMode": "快速扫描", "NodeNumber": 1}]
'
expect_exit 0 "$cli" net-download --target "$addr" --yes "$work/stored.chg"
expect_exit 0 "$cli" monitor-write --target "$addr" --address 4010 --data "5a a5"
expect_exit 0 "$cli" monitor --target "$addr" --count 6
grep -qP '^2\t响应正确\t7\t200\t5a a5 00 00 $' "$work/out" || fail "stored command: $(cat "$work/out")"

# No gateway at the address: the search finds nothing and the monitor stops.
expect_exit 1 "$cli" monitor --target "$(loopback 1)" --count 1
[ -s "$work/err" ] || fail "no message when no gateway answers"
echo ok
