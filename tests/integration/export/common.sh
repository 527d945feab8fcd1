# Shared by the export tests: a work folder, a Python that has openpyxl, and
# configurations made through the real tarvex-cli.
set -euo pipefail
cli=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python=""
for p in /usr/bin/python3 python3; do
  if command -v "$p" >/dev/null && "$p" -c 'import openpyxl' 2>/dev/null; then python=$p; break; fi
done
[ -n "$python" ] || fail "python3-openpyxl is not installed (scripts/deps.sh installs it)"

# make_chg NAME PYTHON-EDIT: a new configuration edited as JSON (variable j).
make_chg() {
  local name=$1 edit=$2
  "$cli" new --out "$work/base.chg"
  "$cli" dump "$work/base.chg" >"$work/base.json"
  "$python" - "$work/base.json" "$work/$name.json" "$edit" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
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
exec(sys.argv[3])
json.dump(j, open(sys.argv[2], "w"), ensure_ascii=False)
PY
  "$cli" build "$work/$name.json" --out "$work/$name.chg"
}

# check_cells FILE 'sheet!A2=text' ... ; an empty text means an empty cell.
check_cells() {
  "$python" "$here/check_cells.py" "$@" || fail "cells of $1"
}
