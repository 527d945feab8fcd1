#!/usr/bin/env bash
# `cpack -G DEB`, then the package unpacked with dpkg-deb -x and run from there.
# Usage: deb_package.sh CPACK BUILD-DIR VERSION RESOURCES
source "$(dirname "$0")/common.sh"
cpack=$1 build=$2 version=$3 resources=$4
for tool in dpkg-deb dpkg-shlibdeps dpkg; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not found"; exit 77; }
done

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb="$work/out/tarvex_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[[ "$(field Depends)" == *libqt6widgets6* && "$(field Depends)" == *libzip* ]] ||
  fail "Depends not computed from the programs: $(field Depends)"
[[ "$(field Recommends)" == *"fonts-wqy-microhei | fonts-noto-cjk"* ]] || fail "Recommends: $(field Recommends)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "Maintainer or Description empty"
outside=$(dpkg-deb -c "$deb" | awk '$6 !~ /^\.\/usr\//')
[ -z "$outside" ] || fail "files outside /usr: $outside"

dpkg-deb -x "$deb" "$work/root"
check_layout "$work/root/usr" "$version" "$resources"
echo "package ok: $(basename "$deb") $(stat -c %s "$deb") bytes"
