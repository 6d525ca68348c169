#!/usr/bin/env bash
# Runs a test program of a leak-checked build. LeakSanitizer's own tracer can crash at the exit
# check on a heavily loaded machine ("Tracer caught signal 11", then "LeakSanitizer has
# encountered a fatal error"): when that, and nothing else, went wrong after every test passed,
# the program runs once more, and this says so. A leak, a failed test, any other sanitizer
# report or a second fault of the tracer still fails.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT

run() {
  "$@" 2>&1 | tee "$log"
  return "${PIPESTATUS[0]}"
}

only_the_tracer_failed() {
  grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
    grep -q '^\[  PASSED  \]' "$log" &&
    ! grep -q -E '^\[  FAILED  \]|detected memory leaks|ERROR: AddressSanitizer|runtime error:' "$log"
}

status=0
run "$@" || status=$?
if [ "$status" -ne 0 ] && only_the_tracer_failed; then
  echo "RetryLeakCheckerFault: every test passed, then LeakSanitizer's tracer failed at exit;" \
    "running $(basename "$1") once more"
  status=0
  run "$@" || status=$?
fi
exit "$status"
