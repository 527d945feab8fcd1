#!/usr/bin/env bash
# tarvex-cli export, read back with openpyxl.
source "$(dirname "$0")/common.sh"

# The Ethernet gateway of a new configuration: captions and values.
"$cli" new --out "$work/eth.chg"
"$cli" export "$work/eth.chg" "$work/eth.xlsx"
check_cells "$work/eth.xlsx" "sheets=现场总线,子网,命令列表" \
  '现场总线!A1=总线类型' '现场总线!B1=IP设定方式' '现场总线!G1=DNS2' '现场总线!A2=EtherNet/IP' \
  '现场总线!B2=静态配置' '现场总线!C2=192.168.0.110' '现场总线!D2=255.255.255.0' '现场总线!E2=192.168.0.1' \
  '现场总线!F2=0.0.0.0' '现场总线!G2=0.0.0.0' '现场总线!H2=' \
  '子网!A1=子网' '子网!B1=协议类型' '子网!A2=1' '子网!B2=通用模式' '子网!C2=19200' '子网!F2=1' '子网!H2=' \
  '子网!A3=2' '子网!B3=Modbus主站' '子网!H3=RTU' '子网!I3=300' '子网!L3=' '子网!M3=10' '子网!A4=' \
  '命令列表!J1=子网' '命令列表!K1=扫描方式' '命令列表!A2=' \
  '子网!B1:bold' '命令列表!A1:bold' '子网!#I=16'

# Four subnets: commands numbered across subnets without a gap; "-1" empty; 4000 -> 4000H.
export_chg four '
j["DeviceType"] = 2
for s in j["CONFIG"]:
    s["Protocol"] = "Modbus主站"
commands(1, [cmd("11", "4000"), cmd("12", "-1"), cmd("-1", "10")])
commands(3, [cmd("31", "20", "LRC"), cmd("32", "30")])
'
"$cli" export "$work/four.chg" "$work/four.xlsx"
check_cells "$work/four.xlsx" \
  '命令列表!A2=1' '命令列表!A3=2' '命令列表!A4=3' '命令列表!A5=4' '命令列表!A6=5' '命令列表!A7=' \
  '命令列表!B2=11' '命令列表!G2=4000H' '命令列表!G3=' '命令列表!B4=' '命令列表!G4=10H' \
  '命令列表!B5=31' '命令列表!J5=LRC' '命令列表!B6=32' '命令列表!K6=快速扫描' '命令列表!J1=校验类型' \
  '子网!A1=子网号' '子网!A2=1' '子网!A5=4' '子网!A6=' '现场总线!A2='

# Profibus slave gateway, subnet 1 a Modbus slave: its template, row ending at column 8.
export_chg slave '
j["DeviceType"] = 3
j["FeatureV312"] = False
s = j["CONFIG"][0]
s["Protocol"] = "Modbus从站"
s["SlaveAddress"] = "5"
commands(1, [cmd("9")])
'
"$cli" export "$work/slave.chg" "$work/slave.xlsx"
check_cells "$work/slave.xlsx" \
  '子网!A2=Modbus从站' '子网!F2=5' '子网!G2=RTU' '子网!H2=RS485' '子网!I2=' '命令列表!A2=' '命令列表!B2=' \
  '现场总线!A2=Profibus' '现场总线!B2=通过旋码开关设置' '现场总线!C2=自适应'

# Overwriting an earlier export.
"$cli" export "$work/four.chg" "$work/eth.xlsx"
check_cells "$work/eth.xlsx" '命令列表!A6=5'

# A template of the user's own: other captions, an extra sheet, a formula and
# merged cells are kept; the named sheets are found wherever they stand.
mkdir "$work/own"
"$python" - "$work/own/PZ.xlsx" <<'PY'
import sys
from openpyxl import Workbook
wb = Workbook()
cover = wb.active
cover.title = "封面"
cover["A1"] = "网关配置文档"
cover["B2"] = "=1+1"
cover.merge_cells("A5:C5")
for name in ("命令列表", "子网", "现场总线"):
    ws = wb.create_sheet(name)
    ws["A1"] = "自定义标题"
    ws["Z9"] = "保留"
wb["命令列表"]["A2"] = "旧内容"
wb.save(sys.argv[1])
PY
"$cli" export "$work/four.chg" "$work/own.xlsx" --templates "$work/own"
check_cells "$work/own.xlsx" "sheets=封面,命令列表,子网,现场总线" \
  '封面!A1=网关配置文档' '命令列表!A1=自定义标题' '命令列表!Z9=保留' '命令列表!A2=1' '命令列表!B6=32' \
  '子网!A1=自定义标题' '子网!A3=2'
"$python" - "$work/own.xlsx" <<'PY' || fail "user template's own content"
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
assert wb["封面"]["B2"].value == "=1+1", wb["封面"]["B2"].value
assert "A5:C5" in [str(r) for r in wb["封面"].merged_cells.ranges]
PY
echo ok
