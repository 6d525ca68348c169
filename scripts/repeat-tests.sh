#!/usr/bin/env bash
# Runs every test program of a build RUNS times, JOBS at once on the CPUs given (taskset's list),
# and counts the runs that failed: a check that no test fails by chance on a loaded machine.
#   bash scripts/repeat-tests.sh BUILD RUNS JOBS CPUS [CTEST-REGEX]
# Each run is CTest's own command without its launcher, so a fault of LeakSanitizer's tracer
# counts as a failure here. BRIVEL_REPEAT_FILTER, when set, is a GoogleTest filter for the
# programs that boot the whole game (test_game_app, _play, _screens, _playthrough, _soak), whose
# whole runs take minutes each under the sanitizers.
# Failed runs' output is kept in BUILD/repeat/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1 runs=$2 jobs=$3 cpus=$4 regex=${5:-.}
out="$build/repeat"
rm -rf "$out"
mkdir -p "$out"

# One line a test: name, then the command as a JSON array (without the launcher), then the
# environment as a JSON array.
ctest --test-dir "$build" -R "$regex" --show-only=json-v1 | jq -c '.tests[] | select(.command != null) |
  [.name, [.command[] ] , ([.properties[]? | select(.name == "ENVIRONMENT") | .value[]] )]' |
while read -r test; do
  for run in $(seq 1 "$runs"); do echo "$run $test"; done
done >"$out/plan"

run_one() {
  local run=${1%% *} test=${1#* }
  local name command environment
  name=$(jq -r '.[0]' <<<"$test")
  mapfile -t command < <(jq -r '.[1][]' <<<"$test" | grep -v -x -E '(.*/)?bash|.*/RetryLeakCheckerFault.sh')
  mapfile -t environment < <(jq -r '.[2][]' <<<"$test")
  if [ -n "${BRIVEL_REPEAT_FILTER:-}" ] && [[ "$name" =~ ^test_game_(app|play|screens|playthrough|soak)($|\.) ]]; then
    # The filter's tests once, not split into the program's shards.
    [[ "$name" == *.[2-9]of* ]] && return 0
    command=("${command[@]/#--gtest_filter=*/--gtest_filter=$BRIVEL_REPEAT_FILTER}")
    environment=()
  fi
  local log="$out/$name.$run.log"
  if (cd "$root" && env "${environment[@]}" taskset -c "$cpus" "${command[@]}") >"$log" 2>&1; then
    rm -f "$log"
    echo "ok $name"
  else
    echo "FAILED $name (run $run): $log"
  fi
}
export -f run_one
export root out BRIVEL_REPEAT_FILTER cpus

xargs -d '\n' -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} <"$out/plan" | grep -v '^$' | tee "$out/results"
echo "runs: $(wc -l <"$out/results"), failed: $(grep -c '^FAILED' "$out/results" || true)"
grep -l 'LeakSanitizer has encountered a fatal error' "$out"/*.log 2>/dev/null | sed 's/^/tracer fault: /' || true
