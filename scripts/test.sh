#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them: once in an optimised build
# (which also builds the program and the benchmarks), there once more with every test program's
# tests shuffled in one process, and once under AddressSanitizer and UndefinedBehaviorSanitizer;
# then builds the fuzz harnesses and runs each for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure
# Any order must pass: no test may lean on what another left behind.
seed=$((RANDOM % 99999 + 1))
for program in build/test/tests/test_*; do
  [[ -f "$program" && -x "$program" ]] || continue
  echo "$program, shuffled with seed $seed"
  "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_SANITIZE=ON -DBRIVEL_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize -j "$jobs" --output-on-failure

# A smoke run of the fuzz harnesses; longer runs are for people (scripts/fuzz.sh SECONDS).
bash scripts/fuzz.sh 3
