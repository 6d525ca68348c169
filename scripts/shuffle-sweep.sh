#!/usr/bin/env bash
# Runs test programs in many shuffled orders, JOBS runs at once, and counts the orders that
# failed: a check that no test leans on what another left behind.
#   bash scripts/shuffle-sweep.sh BUILD FIRST-SEED COUNT JOBS PROGRAM[:SHARDS] ...
# Each program runs once per seed (FIRST-SEED ... FIRST-SEED + COUNT - 1), and with SHARDS once
# per GoogleTest shard of it, as CTest runs the whole-game programs. A failed run's output is
# kept in BUILD/sweep/, with the command that repeats it on its first line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) first=$2 count=$3 jobs=$4
shift 4
out="$build/sweep"
mkdir -p "$out"

for program in "$@"; do
  shards=${program#*:}
  [ "$shards" = "$program" ] && shards=1
  for seed in $(seq "$first" $((first + count - 1))); do
    for shard in $(seq 0 $((shards - 1))); do echo "${program%%:*} $seed $shard $shards"; done
  done
done >"$out/plan"

run_one() {
  local program=$1 seed=$2 shard=$3 shards=$4
  local name="$program.$seed.$((shard + 1))of$shards"
  local command="GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard $build/tests/$program --gtest_shuffle --gtest_random_seed=$seed"
  if (cd "$root" && echo "$command" && env GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$shard" \
      "$build/tests/$program" --gtest_shuffle --gtest_random_seed="$seed") >"$out/$name.log" 2>&1; then
    rm -f "$out/$name.log"
    echo "ok $name"
  else
    echo "FAILED $name: $out/$name.log"
  fi
}
export -f run_one
export root build out

xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$out/plan" | tee "$out/results"
echo "runs: $(wc -l <"$out/results"), failed: $(grep -c '^FAILED' "$out/results" || true)"
