# Sourced by the Windows tier's shell tests: counting failures and waiting on
# a condition with a deadline, never a fixed sleep.

failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# wait_for <seconds> <command...>: until the command succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
