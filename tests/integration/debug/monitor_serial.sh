#!/usr/bin/env bash
# The serial debug monitor on the simulator's pseudo-terminal.
set -euo pipefail
sim=$1
cli=$2
. "$(dirname "$0")/common.sh"

start_sim sim serial --serial --debug
pty=$simvalue

# Twelve transactions show every outcome of the simulator's four commands.
expect_exit 0 "$cli" monitor --port "$pty" --count 12 --save "$work/saved.txt"
cp "$work/out" "$work/rows"
check_rows "$work/rows" 4 12
for s in 响应正确 响应异常 响应错误 响应超时; do grep -q "^$s	" "$work/rows" || fail "no $s row"; done
grep -qP '^响应超时\t\d+\t\d+\t该节点无响应$' "$work/rows" || fail "time-out row: $(cat "$work/rows")"
grep -qP '^响应异常\t\d+\t\d+\t0[1-8] \(' "$work/rows" || fail "exception row: $(cat "$work/rows")"
[ "$(grep -c '^状态		' "$work/saved.txt")" -eq 12 ] || fail "save file: $(cat "$work/saved.txt")"
[ "$(grep -c '^从站地址	' "$work/saved.txt")" -eq 12 ] || fail "save file lacks slave lines"

# A write into the output image comes back in the records of the command that sends it.
expect_exit 0 "$cli" monitor-write --port "$pty" --address 4000 --data "0a 0B"
check_rows "$work/out" 4 1
grep -q "memory write at 4000, 2 bytes" "$work/sim.err" || fail "simulator saw no write"
expect_exit 0 "$cli" monitor --port "$pty" --count 12
grep -qP '^响应正确\t2\t100\t0a 0b 00 00 $' "$work/out" || fail "write not reported back: $(cat "$work/out")"

# Refusals name the problem and write nothing.
expect_exit 1 "$cli" monitor-write --port "$pty" --address 406f --data "01 02"
grep -qx '内存映射地址超出指定范围!' "$work/err" || fail "range refusal: $(cat "$work/err")"
expect_exit 1 "$cli" monitor-write --port "$pty" --address 400 --data "01"
grep -qx '输入数据的格式不正确!' "$work/err" || fail "format refusal: $(cat "$work/err")"
[ "$(grep -c 'memory write' "$work/sim.err")" -eq 1 ] || fail "a refused write reached the simulator"
expect_exit 1 "$cli" monitor --port "$pty" --count 1 --save "$work/no-such-dir/saved.txt"
[ -s "$work/err" ] || fail "no message for a save file that cannot be created"
[ ! -s "$work/out" ] || fail "rows shown although the save file failed"
expect_exit 2 "$cli" monitor --count 1
expect_exit 1 "$cli" monitor --port "$work/no-such-port" --count 1
grep -qx '打开串口失败!' "$work/err" || fail "open failure: $(cat "$work/err")"
echo ok
