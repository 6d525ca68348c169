#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them: once in an optimised build
# (which also builds the program and the benchmarks, checks the include rules and builds the
# project inside another one), there once more with every test program's tests shuffled in one
# process, once under AddressSanitizer and UndefinedBehaviorSanitizer, and the thread tests once
# more under ThreadSanitizer; then builds the fuzz harnesses and runs each for a few seconds.
# Warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

configure() {
    cmake -S . -B "$1" -G Ninja -DBRIVEL_WERROR=ON "${@:2}" >/dev/null
}

configure build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVEL_EMBEDDING_TEST=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure
# Any order must pass: no test may lean on what another left behind.
seed=$((RANDOM % 99999 + 1))
for program in build/test/tests/test_*; do
  [[ -f "$program" && -x "$program" ]] || continue
  echo "$program, shuffled with seed $seed"
  "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done

# Under the sanitizers a process starts slowly: each test program runs whole, in one process.
configure build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_SANITIZE=ON -DBRIVEL_BENCHMARKS=OFF \
  -DBRIVEL_WHOLE_PROGRAM_TESTS=ON
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize -j "$jobs" --output-on-failure

# Only the programs with thread tests and the libraries they link (brivel_tests THREADS).
configure build/thread -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_SANITIZE=thread -DBRIVEL_BENCHMARKS=OFF \
  -DBRIVEL_WHOLE_PROGRAM_TESTS=ON
cmake --build build/thread -j "$jobs" --target brivel_thread_tests
ctest --test-dir build/thread -j "$jobs" -L threads --output-on-failure

# A smoke run of the fuzz harnesses; longer runs are for people (scripts/fuzz.sh SECONDS).
bash scripts/fuzz.sh 3
