#!/usr/bin/env bash
# Runs the ```sh blocks of the README's Examples section as one script, with
# the programs of this build, this run's own loopback address in place of
# 127.0.0.2, in a work folder; every command must exit 0.
# Usage: readme_examples.sh README CLI SIM
set -euo pipefail
readme=$1
cli=$(realpath "$2")
sim=$(realpath "$3")
case_name=readme
. "$(dirname "$0")/../common.sh"
addr=$(loopback 0)

# The section runs from its "Examples" line to the next heading.
awk '/^Examples/ { on = 1 } on && /^## / { exit }
     on && /^```sh$/ { block = 1; next } block && /^```$/ { block = 0; next } block' "$readme" >"$work/blocks.sh"
grep -q 'tarvex-gateway-sim --serial' "$work/blocks.sh" && grep -q 'net-upload' "$work/blocks.sh" ||
  fail "no examples found in $readme: $(cat "$work/blocks.sh")"

sed -e "s|build/src/cli/tarvex-cli|$cli|g" -e "s|build/src/sim/tarvex-gateway-sim|$sim|g" \
  -e "s|127\.0\.0\.2|$addr|g" "$work/blocks.sh" >"$work/examples.sh"
# Only this run's loopback address may be reached; never a LAN or broadcast one.
others=$(grep -oE '\b[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+\b' "$work/examples.sh" | grep -vxF "$addr" || true)
[ -z "$others" ] || fail "addresses other than this run's: $others"

mkdir "$work/run"
# Stop whatever an example left running, also when one fails or the time is up.
cat >"$work/runner.sh" <<'SH'
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
trap 'exit 143' TERM
trap 'echo "FAIL (readme): \"$BASH_COMMAND\" exited $?" >&2' ERR
set -eE
SH
cat "$work/examples.sh" >>"$work/runner.sh"
rc=0
(cd "$work/run" && timeout 150 bash "$work/runner.sh") >"$work/stdout" 2>"$work/stderr" || rc=$?
[ "$rc" -eq 0 ] || fail "the examples stopped ($rc): $(cat "$work/stderr")"

# What the examples promise, left in the folder.
for f in c.chg a.xlsx d.chg e.chg debug.txt; do
  [ -s "$work/run/$f" ] || fail "no $f after the examples: $(cat "$work/stderr")"
done
grep -qxF "下载完成!" "$work/stderr" || fail "no download: $(cat "$work/stderr")"
grep -qxF "已发送重新启动命令" "$work/stderr" || fail "no restart: $(cat "$work/stderr")"
echo "ok: readme"
