# Shared by the monitor scripts, beside the checks common to every
# integration script: checks that name what went wrong.
. "$(dirname "${BASH_SOURCE[0]}")/../common.sh"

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
