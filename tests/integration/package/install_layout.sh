#!/usr/bin/env bash
# `cmake --install` into a throw-away root; the programs there find their own data,
# also after the tree is moved. The build-tree program finds the source tree's data.
# Usage: install_layout.sh CMAKE BUILD-DIR VERSION RESOURCES BUILD-TREE-CLI
source "$(dirname "$0")/common.sh"
cmake=$1 build=$2 version=$3 resources=$4 cli=$5

DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
check_layout "$work/root/usr" "$version" "$resources"

mv "$work/root/usr" "$work/moved"
check_layout "$work/moved" "$version" "$resources"
check_own_templates "$work/moved"

env -u TARVEX_DATA_DIR "$cli" export "$work/a.chg" "$work/c.xlsx" || fail "build-tree export"
echo "install layout ok"
