#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (build/fuzz), writes their seed corpora and runs
# each harness for SECONDS seconds (default 60), or until BRIVEL_FUZZ_RUNS inputs if that is set
# and comes first, at most BRIVEL_FUZZ_JOBS (default 4) at a time. Names after SECONDS pick
# harnesses; by default all run. Inputs that add coverage
# collect in build/fuzz/corpus/<harness>; an input that makes a harness fail is left in
# build/fuzz/findings/<harness> (copy it to tests/fixtures/fuzz/<harness> to keep it as a
# regression test) and fails the run. A table of runs and coverage per harness ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${BRIVEL_FUZZ_JOBS:-4}
runs=${BRIVEL_FUZZ_RUNS:--1}
root=build/fuzz

bash scripts/install-deps.sh
# -O1, as libFuzzer's own documentation builds harnesses: most of the speed of -O2 for much less
# build time.
cmake -S . -B "$root" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBRIVEL_FUZZ=ON -DBRIVEL_TESTS=OFF -DBRIVEL_BENCHMARKS=OFF >/dev/null
# Malloc's heap on transparent huge pages, where the kernel gives them on request: the compilers
# fault in a tenth less.
GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1 \
  cmake --build "$root" --target fuzzers -j "$(nproc)"

rm -rf "$root/seeds"
"$root/fuzz/fuzz_seeds" "$root/seeds"

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for program in "$root"/fuzz/fuzz_*; do
    name=${program##*/fuzz_}
    [ "$name" = seeds ] || harnesses+=("$name")
  done
fi

# One harness: its own corpus, findings, log and exit status. LeakSanitizer's own tracer can
# crash on a heavily loaded machine; a run that failed of that alone runs once more, and its log
# says so.
run_harness() {
  local name=$1 log="$root/logs/$name.log"
  mkdir -p "$root/corpus/$name" "$root/findings/$name"
  local status=0 attempt
  for attempt in 1 2; do
    status=0
    "$root/fuzz/fuzz_$name" -max_total_time="$seconds" -runs="$runs" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$root/findings/$name/" "$root/corpus/$name" "$root/seeds/$name" \
      >>"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] || ! only_the_leak_tracer_failed "$log"; then
      break
    fi
    echo "fuzz.sh: LeakSanitizer's tracer failed and nothing else did; running $name once more" >>"$log"
  done
  echo "$status" >"$root/logs/$name.status"
}

only_the_leak_tracer_failed() {
  grep -q 'LeakSanitizer has encountered a fatal error' "$1" &&
    ! grep -q -E 'detected memory leaks|ERROR: AddressSanitizer|runtime error:|ERROR: libFuzzer' "$1"
}

rm -rf "$root/logs"
mkdir -p "$root/logs"
running=0
for name in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_harness "$name" &
  running=$((running + 1))
done
wait

failures=0
printf '%-14s %12s %8s  %s\n' harness runs cov result
for name in "${harnesses[@]}"; do
  log="$root/logs/$name.log"
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  result=ok
  if grep -q "running $name once more" "$log"; then
    result="ok on its second run (LeakSanitizer's tracer failed the first)"
  fi
  if [ "$(cat "$root/logs/$name.status" 2>/dev/null)" != 0 ]; then
    result="FAILED: see $log"
    failures=$((failures + 1))
  fi
  printf '%-14s %12s %8s  %s\n' "$name" "${executed:-?}" "${cov:-?}" "$result"
done
[ "$failures" -eq 0 ]
