#!/usr/bin/env bash
# The exported workbook converts with LibreOffice headless (skipped without it).
source "$(dirname "$0")/common.sh"

office=""
for p in libreoffice soffice; do
  if command -v "$p" >/dev/null; then office=$p; break; fi
done
[ -n "$office" ] || { echo "LibreOffice is not installed: skipped"; exit 77; }

"$cli" new --out "$work/a.chg"
"$cli" export "$work/a.chg" "$work/a.xlsx"
mkdir "$work/converted"
HOME="$work" timeout 180 "$office" -env:UserInstallation=file://"$work"/lo-profile --headless \
  --convert-to xlsx --outdir "$work/converted" "$work/a.xlsx" >"$work/lo.txt" 2>&1 ||
  fail "conversion failed: $(cat "$work/lo.txt")"
[ -s "$work/converted/a.xlsx" ] || fail "no converted file: $(cat "$work/lo.txt")"
check_cells "$work/converted/a.xlsx" '现场总线!A2=EtherNet/IP' '现场总线!C2=192.168.0.110' '子网!A3=2'
echo ok
