# Shared by the install and package tests: checks on an installed tree under $root/usr.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The programs this build makes (no desktop program when it is left out).
PROGRAMS=${TARVEX_PROGRAMS:-tarvex tarvex-cli tarvex-gateway-sim}

# check_layout PREFIX VERSION RESOURCES: files in place, programs run from there.
check_layout() {
  local u=$1 version=$2 resources=$3
  for p in $PROGRAMS; do
    [ -x "$u/bin/$p" ] || fail "bin/$p missing"
    local page="$u/share/man/man1/$p.1"
    [ -f "$page" ] || page=$page.gz
    [ -s "$page" ] || fail "man page $p.1 missing"
    zcat -f "$page" >"$work/page" || fail "man page $p.1 unreadable"
    grep -q "^\.TH .*\"tarvex $version\"" "$work/page" || fail "$p.1 does not name version $version"
    local got
    got=$(env -u TARVEX_DATA_DIR "$u/bin/$p" --version) || fail "$p --version exited $?"
    [ "$got" = "$p $version" ] || fail "$p --version printed '$got'"
  done

  local t n=0
  for t in "$resources"/templates/*.xlsx; do
    cmp -s "$t" "$u/share/tarvex/templates/$(basename "$t")" || fail "template $(basename "$t") not installed"
    n=$((n + 1))
  done
  [ "$n" -gt 0 ] || fail "no templates in $resources/templates"

  # The manual and every local file it links to (its images).
  local manual="$u/share/tarvex/软件说明书.html"
  [ -s "$manual" ] || fail "manual missing"
  local ref
  while IFS= read -r ref; do
    [ -e "$u/share/tarvex/$ref" ] || fail "manual links to $ref, which is not installed"
  done < <(grep -oE '(src|href)="[^"#:]+"' "$manual" | sed -E 's/^[a-z]+="(.*)"$/\1/')

  local desktop="$u/share/applications/tarvex.desktop"
  grep -qx 'Exec=tarvex %f' "$desktop" || fail "desktop entry Exec"
  grep -qx 'MimeType=application/x-tarvex-chg;' "$desktop" || fail "desktop entry MimeType"
  grep -q '^Name=' "$desktop" && grep -q '^Name\[zh_CN\]=' "$desktop" || fail "desktop entry names"
  grep -qx 'Icon=tarvex' "$desktop" || fail "desktop entry Icon"
  grep -q '<mime-type type="application/x-tarvex-chg">' "$u/share/mime/packages/tarvex.xml" &&
    grep -q '<glob pattern="\*.chg"/>' "$u/share/mime/packages/tarvex.xml" || fail "MIME type for *.chg"
  [ -s "$u/share/icons/hicolor/scalable/apps/tarvex.svg" ] || fail "scalable icon missing"
  [ -s "$u/share/icons/hicolor/48x48/apps/tarvex.png" ] || fail "48x48 icon missing"

  # A new configuration exported with the templates found beside the installed program.
  env -u TARVEX_DATA_DIR "$u/bin/tarvex-cli" new --out "$work/a.chg" || fail "installed new"
  env -u TARVEX_DATA_DIR "$u/bin/tarvex-cli" export "$work/a.chg" "$work/a.xlsx" || fail "installed export"
  python3 - "$work/a.xlsx" <<'PY' || fail "export wrote no workbook"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert "现场总线".encode() in z.read("xl/workbook.xml")
PY
}

# check_own_templates PREFIX: with the installed templates gone the export fails, so it
# read them and not the copies in the source tree.
check_own_templates() {
  local u=$1
  rm -f "$u"/share/tarvex/templates/*.xlsx
  if env -u TARVEX_DATA_DIR "$u/bin/tarvex-cli" export "$work/a.chg" "$work/b.xlsx" 2>/dev/null; then
    fail "export succeeded without the installed templates"
  fi
  [ ! -e "$work/b.xlsx" ] || fail "a failed export left a workbook"
}
