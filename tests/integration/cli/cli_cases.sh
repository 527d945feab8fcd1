#!/usr/bin/env bash
# tarvex-cli verdicts and messages, as tables of cases: command, expected exit
# code, expected line on stderr (or stdout where the table says so).
# Usage: cli_cases.sh CLI SIM GROUP
set -euo pipefail
cli=$1
sim=$2
group=$3
work=$(mktemp -d)
sims=()
cleanup() {
  for p in "${sims[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($group): $*" >&2; exit 1; }

# Loopback addresses of this run, apart from other runs on the machine.
net="127.$((100 + $$ % 100)).$(( ($$ / 100) % 250 + 1 ))"

# run CODE COMMAND...: runs the CLI; stdout in $work/out, stderr in $work/err.
run() {
  local want=$1 rc=0
  shift
  "$cli" "$@" >"$work/out" 2>"$work/err" || rc=$?
  [ "$rc" -eq "$want" ] || fail "$* exited $rc, wanted $want: $(cat "$work/err")"
}
# has FILE LINE: FILE holds LINE as a whole line.
has() { grep -qxF -- "$2" "$work/$1" || fail "no line \"$2\" in $1: $(cat "$work/$1")"; }
# contains FILE TEXT: some line of FILE holds TEXT.
contains() { grep -qF -- "$2" "$work/$1" || fail "no \"$2\" in $1: $(cat "$work/$1")"; }
# wait_line FILE PREFIX PID: waits for a "PREFIX..." line in FILE while the
# process PID lives, however slowly a loaded machine starts it.
wait_line() {
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    grep -qs "^$2" "$1" && return 0
    kill -0 "$3" 2>/dev/null || fail "process $3 ended: $(cat "${1%.out}.err" 2>/dev/null)"
    sleep 0.05
  done
  fail "no \"$2\" in $1"
}
lacks() { ! grep -qF -- "$2" "$work/$1" || fail "\"$2\" in $1: $(cat "$work/$1")"; }

# table: one case per line, fields separated by "|": CODE|STREAM|TEXT|ARGS
# (ARGS split on spaces; @ stands for the work folder, NET for this run's
# loopback net, PTY for the serial simulator's terminal). TEXT is a whole line
# when it starts with "=", else a part of a line.
pty=
table() {
  local code stream text args
  while IFS='|' read -r code stream text args; do
    [ -z "$code" ] && continue
    args=${args//@/$work}
    args=${args//PTY/$pty}
    # shellcheck disable=SC2086
    run "$code" ${args//NET/$net}
    text=${text//@/$work}
    text=${text//NET/$net}
    if [ "${text:0:1}" = "=" ]; then has "$stream" "${text:1}"; else contains "$stream" "$text"; fi
  done
}

# edit IN OUT PYTHON: a JSON edited by a Python snippet working on j.
edit() {
  python3 - "$work/$1" "$work/$2" "$3" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
def cmd(slave, fc, count, addr, node=1, scan="快速扫描", mapping="不交换"):
    return {"SlaveAddress": slave, "FunctionCode": fc, "StartAddress": "0", "DataCount": count,
            "MapAddress": addr, "BitOffset": "0", "ByteCount": "", "WordMapping": mapping,
            "CheckType": "CRC", "ScanMode": scan, "NodeNumber": node}
s1 = j["CONFIG"][0]
exec(sys.argv[3])
json.dump(j, open(sys.argv[2], "w"), ensure_ascii=False)
PY
}

"$cli" new --kind 1 --out "$work/p.chg"
"$cli" dump "$work/p.chg" >"$work/p.json"
# A Profibus gateway with one Modbus node and two reads, before any edit.
edit p.json base.json '
s1["Protocol"] = "Modbus主站"
s1["Nodes"] = [{"Address": "5", "Name": "节点-5"}]
s1["Commands"] = [cmd("5", "3", "2", "0"), cmd("5", "4", "2", "10")]
del s1["NodeCount"]; del s1["CommandCount"]'

case $group in
documents)
  # Every kind: new, dump, build gives back the same file, and passes the checks.
  for kind in 0 1 2 3 4 5 6 7; do
    run 0 new --kind "$kind" --out "$work/k$kind.chg"
    run 0 dump "$work/k$kind.chg"
    cp "$work/out" "$work/k$kind.json"
    grep -q "\"DeviceType\": $kind," "$work/k$kind.json" || fail "kind $kind: $(head -3 "$work/k$kind.json")"
    run 0 build "$work/k$kind.json" --strict --out "$work/k$kind-2.chg"
    [ ! -s "$work/err" ] || fail "kind $kind warns: $(cat "$work/err")"
    cmp "$work/k$kind.chg" "$work/k$kind-2.chg" || fail "kind $kind does not round-trip"
    run 0 check "$work/k$kind.chg"
    has err "检查通过"
  done
  # dump writes the keys in the records' order, not sorted.
  head -4 "$work/k4.json" | tr -d ' \n' | grep -qF '{"DeviceType":4,"FileVersion":312,"FeatureV233A"' ||
    fail "key order: $(head -4 "$work/k4.json")"
  python3 -c 'import json,sys; print(list(json.load(open(sys.argv[1]))["CONFIG"][0])[:2])' "$work/k4.json" |
    grep -qF "['DoubleErrorClear', 'Protocol']" || fail "subnet key order"

  # Counts may be left out; the built file names them.
  run 0 build "$work/base.json" --strict --out "$work/base.chg"
  run 0 dump "$work/base.chg"
  contains out '"CommandCount": 2,'
  edit base.json two.json 's1["NodeCount"] = 2'
  edit base.json bad-value.json '
j["FIELDBUS"]["InputBytes"] = "32"
s1["Commands"][0]["ScanMode"] = "fast"
s1["Commands"][1]["SlaveAddress"] = "6"
s1["ResponseTimeout"] = "4"
s1["Nodes"][0]["Name"] = "节点-5 ✓"'
  edit base.json odd-protocol.json 's1["Protocol"] = "Modbus master"'
  table <<'T'
1|err|JSON 字段 CONFIG[0].NodeCount: 为 2，但 Nodes 有 1 个元素|build @/two.json --out @/two.chg
0|err|FIELDBUS.InputBytes (Profibus输入字节数) = "32": 属性页不会提供此值; 允许: 8, 16, 48, 112|build @/bad-value.json --out @/warned.chg
0|err|CONFIG[0].Commands[0].ScanMode (子网1 命令1 扫描方式) = "fast": 属性页不会提供此值; 允许: 快速扫描, 慢速扫描|build @/bad-value.json --out @/warned.chg
0|err|CONFIG[0].Commands[1].SlaveAddress (子网1 命令2 从地址(0～247)) = "6": 属性页不会提供此值; 允许: 5|build @/bad-value.json --out @/warned.chg
0|err|CONFIG[0].ResponseTimeout (子网1 响应等待时间(5～60000ms)) = "4"|build @/bad-value.json --out @/warned.chg
0|err|CONFIG[0].Nodes[0].Name (子网1 节点1 Name) = "节点-5 ✓": 含有 GBK 无法表示的字符|build @/bad-value.json --out @/warned.chg
0|err|CONFIG[0].Protocol (子网1 协议类型选择) = "Modbus master"|build @/odd-protocol.json --out @/odd.chg
1|err|=有 5 处值不符合属性页，未写出 @/strict.chg|build @/bad-value.json --strict --out @/strict.chg
1|err|=文件夹不存在: /no/such/dir|new --out /no/such/dir/a.chg
1|err|=文件夹不存在: /no/such/dir|build @/base.json --out /no/such/dir/a.chg
2|err|--kind: 网关类型无效: "8"|new --kind 8 --out @/x.chg
T
  [ -e "$work/warned.chg" ] || fail "a warning kept build from writing"
  [ ! -e "$work/strict.chg" ] && [ ! -e "$work/two.chg" ] && [ ! -e "$work/x.chg" ] || fail "a refusal wrote a file"
  # The file holds what the JSON said, warnings or not.
  run 0 dump "$work/warned.chg"
  contains out '"ScanMode": "fast"'
  ;;
values)
  table <<'T'
0|out|=[以太网]|values
0|out|=  扫描方式 (ScanMode): 快速扫描, 慢速扫描|values 读保持寄存器
0|out|=  数据个数 (DataCount): 1～56|values 读保持寄存器 --kind 1
0|out|=  字节交换 (WordMapping): 不交换, 交换|values 预置多个寄存器 --kind 1
1|err|没有名为 "命令99" 的属性页|values 命令99
T
  run 0 values 节点
  [ "$(grep -c '^\[' "$work/out")" -eq 1 ] || fail "values 节点 lists: $(cat "$work/out")"
  ;;
check)
  run 0 build "$work/base.json" --out "$work/ok.chg"
  edit base.json unfilled.json 's1["Nodes"].append({"Address": "-1", "Name": "新节点"})'
  edit base.json clash.json 's1["Commands"][1]["MapAddress"] = "2"'
  edit base.json incomplete.json 's1["PollDelay"] = "-1"; s1["Commands"][1]["MapAddress"] = "-1"'
  for f in unfilled clash incomplete; do "$cli" build "$work/$f.json" --out "$work/$f.chg" 2>/dev/null; done
  table <<'T'
0|err|=检查通过|check @/ok.chg
1|err|=节点地址不能为空!|check @/unfilled.chg
1|err|=子网1 节点2: 节点地址不能为空!|check @/unfilled.chg
1|err|=检查未通过: 子网1 节点2: 节点地址不能为空!|check @/unfilled.chg
1|out|=冲突的字节地址:|check @/clash.chg
1|err|=子网1 节点1 命令1 (03 读保持寄存器): 内存映射有冲突 (0002～0003)|check @/clash.chg
1|err|=子网1 节点1 命令2 (04 读输入寄存器): 内存映射有冲突 (0002～0003)|check @/clash.chg
1|err|=子网1: 轮询延时时间未填|check @/incomplete.chg
1|err|=子网1 节点1 命令2 (04 读输入寄存器): 映射起始地址未填|check @/incomplete.chg
T
  run 1 check "$work/clash.chg"
  [ "$(tr '\n' ' ' <"$work/out")" = "冲突的字节地址: 0002 0003 " ] || fail "conflict list: $(cat "$work/out")"
  [[ "$(tail -n 1 "$work/err")" == 检查未通过:* ]] || fail "verdict is not the last line: $(cat "$work/err")"
  ;;
gateway)
  # start_sim NAME ADDRESS [flags...]: a simulated Ethernet gateway for this case.
  start_sim() {
    local name=$1 bind=$2
    shift 2
    "$sim" --ethernet --bind "$bind" "$@" >"$work/$name.out" 2>"$work/$name.err" &
    sims+=($!)
    wait_line "$work/$name.out" "ethernet: $bind\$" $!
  }
  "$cli" new --out "$work/eth.chg"
  "$cli" dump "$work/eth.chg" >"$work/eth.json"
  edit eth.json clash-eth.json '
j["FeatureV312"] = False
s1["Protocol"] = "Modbus主站"
s1["Nodes"] = [{"Address": "5", "Name": "节点-5"}]
s1["Commands"] = [cmd("5", "3", "2", "0"), cmd("5", "4", "2", "2")]
del s1["NodeCount"]; del s1["CommandCount"]'
  "$cli" build "$work/clash-eth.json" --out "$work/clash-eth.chg"
  start_sim two "$net.10" --gateways 2 --debug
  start_sim quiet "$net.30"
  start_sim short "$net.40" --tcp-fault short
  table <<'T'
2|err|=--target: IP 地址无效: "999.1.1.1"（应为 4 段 0～255 的数字，如 127.0.0.1）|search --target 999.1.1.1
2|err|--target: IP 地址无效: "hello"|net-download --target hello @/eth.chg
2|err|=--pick: 行号无效: "0"（应为 1 起的行号，第一行为 1）|net-upload --broadcast 127.0.0.1 --pick 0 --out @/x.chg
2|err|=需要一个子命令（见 --help）|
2|err|=多余的参数: extra|check @/eth.chg extra
1|err|=内存映射有冲突!是否下载配置?|net-download --target NET.10 @/clash-eth.chg
0|err|=下载完成!|net-download --target NET.10 @/clash-eth.chg --yes
0|err|=未重新启动，网关继续运行|net-download --target NET.10 @/eth.chg
0|err|=已发送重新启动命令|net-download --target NET.10 @/eth.chg --restart
0|err|=搜索到 2 个网关，未给 --pick，取第 1 行: NET.10 00-1a-2b-3c-4d-5e|net-download --broadcast NET.10 @/eth.chg
0|out|=序号	型号	IP地址	MAC地址	固件版本	远程配置|search --target NET.10 --header
0|err|=已发送写入: 地址 4000，数据 00|monitor-write --target NET.10 --address 0x4000 --data 00
1|err|=没有收到网关的调试记录，写入未发送|monitor-write --target NET.30 --address 4000 --data 00
1|err|=模板文件夹不存在: @/none|export @/eth.chg @/x.xlsx --templates @/none
1|err|=文件夹不存在: @/none|export @/eth.chg @/none/x.xlsx
0|err|=上载完成!|net-upload --target NET.40 --out @/short.chg
0|err|=网关只回复了8字节(完整应为1272字节)，其余字节按0读取|net-upload --target NET.40 --out @/short.chg
T
  [ ! -e "$work/x.chg" ] && [ ! -e "$work/x.xlsx" ] || fail "a refusal wrote a file"
  # One search row per line without --header, as scripts read them.
  run 0 search --target "$net.10"
  [ "$(wc -l <"$work/out")" -eq 1 ] || fail "rows: $(cat "$work/out")"
  # A local search port held by someone else is named as the cause.
  python3 -c 'import socket,sys,time; s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM); s.bind((sys.argv[1],10002)); print("bound",flush=True); time.sleep(30)' "$net.20" >"$work/busy.out" &
  sims+=($!)
  wait_line "$work/busy.out" bound $!
  run 1 search --target "$net.20"
  has err "没有搜索到网关"
  contains err "UDP 端口 10002 已被占用"
  ;;
serial)
  "$sim" --serial --type-code 2 >"$work/serial.out" 2>"$work/serial.err" &
  sims+=($!)
  wait_line "$work/serial.out" "serial: " $!
  pty=$(sed -n 's/^serial: //p' "$work/serial.out")
  [ -n "$pty" ] || fail "no serial simulator: $(cat "$work/serial.err")"
  edit base.json clash.json 's1["Commands"][1]["MapAddress"] = "2"'
  "$cli" build "$work/clash.json" --out "$work/clash.chg" 2>/dev/null
  run 1 download --port "$pty" "$work/clash.chg"
  has err "内存映射有冲突!是否下载配置?"
  lacks err "下载完成!"
  run 0 download --port "$pty" "$work/clash.chg" --yes
  has err "下载完成!"
  "$cli" new --kind 0 --out "$work/k0.chg"
  table <<'T'
1|err|=设备类型不匹配!|download --port PTY @/k0.chg --yes
1|err|=配置文件: 类型码1 DeviceNet网关 (DeviceType 0); 网关: 类型码2 Profibus网关 (DeviceType 1)|download --port PTY @/k0.chg --yes
1|err|=配置文件: 类型码1 DeviceNet网关 (DeviceType 0); 网关: 类型码2 Profibus网关 (DeviceType 1)|upload --port PTY --like @/k0.chg --out @/u.chg
T
  [ ! -e "$work/u.chg" ] || fail "a refused upload wrote a file"
  # A gateway that sends no debug records is named, and the monitor keeps waiting.
  rc=0
  timeout 7 "$cli" monitor --port "$pty" >"$work/out" 2>"$work/err" || rc=$?
  [ "$rc" -eq 124 ] || fail "monitor left early ($rc): $(cat "$work/err")"
  has err "已 5 秒没有收到调试记录，继续等待（Ctrl+C 退出）"
  ;;
*)
  fail "unknown group"
  ;;
esac
echo "ok: $group"
