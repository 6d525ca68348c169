#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them: once in an optimised build
# (which also builds the program and the benchmarks), once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then builds the fuzz harnesses and runs each for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_SANITIZE=ON -DBRIVEL_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize -j "$jobs" --output-on-failure

# A smoke run of the fuzz harnesses; longer runs are for people (scripts/fuzz.sh SECONDS).
bash scripts/fuzz.sh 3
