#!/usr/bin/env bash
# A failed export shows the message, exits 1 and leaves no file.
source "$(dirname "$0")/common.sh"

"$cli" new --out "$work/a.chg"
mkdir "$work/empty" "$work/out"
set +e
"$cli" export "$work/a.chg" "$work/out/a.xlsx" --templates "$work/empty" 2>"$work/err.txt"; rc=$?
set -e
[ $rc -eq 1 ] || fail "missing template exit $rc"
[ "$(cat "$work/err.txt")" = "模板文件不存在: $work/empty/PZ.xlsx" ] || fail "message: $(cat "$work/err.txt")"
[ -z "$(ls -A "$work/out")" ] || fail "files left: $(ls -A "$work/out")"

# An earlier file under the chosen path is kept as it was.
echo "earlier" >"$work/out/a.xlsx"
printf 'PK broken' >"$work/empty/PZ.xlsx"
set +e
"$cli" export "$work/a.chg" "$work/out/a.xlsx" --templates "$work/empty" 2>"$work/err.txt"; rc=$?
set -e
[ $rc -eq 1 ] || fail "broken template exit $rc"
[ "$(cat "$work/out/a.xlsx")" = "earlier" ] || fail "earlier file changed"
[ "$(ls -A "$work/out")" = "a.xlsx" ] || fail "files left: $(ls -A "$work/out")"

set +e
"$cli" export "$work/a.chg" "$work/missing/a.xlsx" 2>"$work/err.txt"; rc=$?
set -e
[ $rc -eq 1 ] || fail "missing folder exit $rc"
[ "$(cat "$work/err.txt")" = "文件夹不存在: $work/missing" ] || fail "message: $(cat "$work/err.txt")"

# Profibus slave gateway with subnet 1 on the custom protocol: no workbook.
export_chg custom '
j["DeviceType"] = 3
j["CONFIG"][0]["Protocol"] = "自定义协议"
'
set +e
"$cli" export "$work/custom.chg" "$work/out/custom.xlsx" 2>"$work/err.txt"; rc=$?
set -e
[ $rc -eq 1 ] || fail "custom protocol exit $rc"
[ ! -e "$work/out/custom.xlsx" ] || fail "custom protocol wrote a file"

set +e
"$cli" export "$work/nothing.chg" "$work/out/n.xlsx" 2>"$work/err.txt"; rc=$?
set -e
[ $rc -eq 1 ] || fail "missing configuration exit $rc"
grep -q "没有找到" "$work/err.txt" || fail "missing configuration message: $(cat "$work/err.txt")"
[ ! -e "$work/out/n.xlsx" ] || fail "missing configuration wrote a file"
echo ok
