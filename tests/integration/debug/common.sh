# Shared by the monitor scripts: a work folder, a simulator that is always
# stopped, and checks that name what went wrong.
work=$(mktemp -d)
simpid=
cleanup() {
  if [ -n "$simpid" ]; then kill "$simpid" 2>/dev/null; wait "$simpid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# start_sim PREFIX ARGS...: starts the simulator and waits for its "PREFIX: VALUE" line.
start_sim() {
  local prefix=$1
  shift
  "$sim" "$@" >"$work/sim.out" 2>"$work/sim.err" &
  simpid=$!
  for _ in $(seq 1 100); do
    simvalue=$(sed -n "s/^$prefix: //p" "$work/sim.out" | head -n1)
    [ -n "$simvalue" ] && return 0
    kill -0 "$simpid" 2>/dev/null || fail "simulator ended: $(cat "$work/sim.err")"
    sleep 0.1
  done
  fail "simulator did not print $prefix"
}

# expect_exit CODE COMMAND...: runs the command with stdout/stderr in $work/out, $work/err.
expect_exit() {
  local want=$1
  shift
  set +e
  "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  set -e
  [ "$rc" -eq "$want" ] || fail "$* exited $rc, not $want; stderr: $(cat "$work/err")"
}

# Every row has the given number of tab-separated columns and a known status.
check_rows() {
  local file=$1 columns=$2 lines=$3
  [ "$(wc -l <"$file")" -eq "$lines" ] || fail "$(wc -l <"$file") rows instead of $lines: $(cat "$file")"
  awk -F'\t' -v n="$columns" 'NF != n { exit 1 }' "$file" || fail "rows without $columns columns: $(cat "$file")"
  local statuses
  statuses=$(cut -f$((columns - 3)) "$file" | sort -u | tr '\n' ' ')
  for s in $statuses; do
    case $s in 响应正确 | 响应异常 | 响应错误 | 响应超时) ;; *) fail "unknown status $s" ;; esac
  done
}
