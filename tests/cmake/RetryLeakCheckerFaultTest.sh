#!/usr/bin/env bash
# The retry of a leak-checked test program, on fake programs: each prints what a test program
# would, fails its first run as the case says and passes a later one.
#   bash RetryLeakCheckerFaultTest.sh <path of RetryLeakCheckerFault.sh>
set -u
retry=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tracer_fault='Tracer caught signal 11: addr=0xef8 pc=0x1 sp=0x2
==1==LeakSanitizer has encountered a fatal error.'
passed='[  PASSED  ] 3 tests.'
failed='[  FAILED  ] Suite.Case'
leak='==1==ERROR: LeakSanitizer: detected memory leaks'

# fake NAME FIRST-RUN-OUTPUT FAILING-RUNS: a program whose first FAILING-RUNS runs print the
# output and exit 1, and whose later runs pass.
fake() {
  local program="$work/$1"
  printf '%s\n' "$2" >"$work/$1.out"
  cat >"$program" <<PROGRAM
#!/usr/bin/env bash
runs=\$(( \$(cat "$work/$1.runs" 2>/dev/null || echo 0) + 1 ))
echo "\$runs" >"$work/$1.runs"
if [ "\$runs" -le $3 ]; then cat "$work/$1.out"; exit 1; fi
echo '$passed'
PROGRAM
  chmod +x "$program"
}

failures=0
# expect NAME STATUS RUNS: the retry's exit status and how often the program ran.
expect() {
  local status=0
  bash "$retry" "$work/$1" >"$work/$1.log" 2>&1 || status=$?
  local runs
  runs=$(cat "$work/$1.runs")
  if [ "$status" -ne "$2" ] || [ "$runs" -ne "$3" ]; then
    echo "$1: exit $status after $runs runs, expected exit $2 after $3 runs"
    cat "$work/$1.log"
    failures=$((failures + 1))
  fi
}

fake passes "$passed" 0
fake tracer_fault_after_passing "$passed
$tracer_fault" 1
fake tracer_fault_twice "$passed
$tracer_fault" 2
fake tracer_fault_after_a_failure "$failed
$passed
$tracer_fault" 1
fake tracer_fault_after_a_leak "$passed
$leak
$tracer_fault" 1
fake tracer_fault_before_the_summary "$tracer_fault" 1
fake a_leak "$passed
$leak" 1

expect passes 0 1
expect tracer_fault_after_passing 0 2
expect tracer_fault_twice 1 2
expect tracer_fault_after_a_failure 1 1
expect tracer_fault_after_a_leak 1 1
expect tracer_fault_before_the_summary 1 1
expect a_leak 1 1
grep -q 'running tracer_fault_after_passing once more' "$work/tracer_fault_after_passing.log" || {
  echo "the retry does not say that it ran the program again"
  failures=$((failures + 1))
}
[ "$failures" -eq 0 ]
