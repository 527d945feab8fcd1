# Shared by the export tests: a work folder, a Python that has openpyxl, and
# configurations made through the real tarvex-cli.
set -euo pipefail
cli=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../common.sh"

python=""
for p in /usr/bin/python3 python3; do
  if command -v "$p" >/dev/null && "$p" -c 'import openpyxl' 2>/dev/null; then python=$p; break; fi
done
[ -n "$python" ] || fail "python3-openpyxl is not installed (scripts/deps.sh installs it)"

# export_chg NAME PYTHON-EDIT: $work/NAME.chg, a new configuration edited as
# JSON (variable j) with the helpers cmd() and commands().
export_chg() {
  make_chg "$work/$1.chg" "$export_helpers
$2"
}
export_helpers='
def cmd(slave, mapaddr="0", check="CRC"):
    return {"SlaveAddress": slave, "FunctionCode": "3", "StartAddress": "100", "DataCount": "2",
            "MapAddress": mapaddr, "BitOffset": "0", "ByteCount": "4", "WordMapping": "不交换",
            "CheckType": check, "ScanMode": "快速扫描", "NodeNumber": 1}
def commands(subnet, cmds):
    s = j["CONFIG"][subnet - 1]
    s["NodeCount"] = 1
    s["Nodes"] = [{"Address": "1", "Name": "节点-1"}]
    s["CommandCount"] = len(cmds)
    s["Commands"] = cmds
'

# check_cells FILE 'sheet!A2=text' ... ; an empty text means an empty cell.
check_cells() {
  "$python" "$here/check_cells.py" "$@" || fail "cells of $1"
}
