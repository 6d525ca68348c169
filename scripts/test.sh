#!/usr/bin/env bash
# Installs what is missing, shows that every source file compiles alone, then builds every test
# and runs them: once in an optimised build (which also builds the program and the benchmarks,
# checks the include rules and builds the project inside another one), once under
# AddressSanitizer and UndefinedBehaviorSanitizer (the test code itself under the first alone)
# with llvmpipe running threads of its own, and the thread tests once more under
# ThreadSanitizer, while the fuzz harnesses build and run each for a few seconds. Each test
# program runs whole, in one process, its tests in a new order each time; the whole-game programs
# run as shards side by side, the longest first. Warnings are errors. Debug information is line
# tables only, which is all a failure's stack needs and much quicker to build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

configure() {
    cmake -S . -B "$1" -G Ninja -DBRIVEL_WERROR=ON -DBRIVEL_WHOLE_PROGRAM_TESTS=ON "${@:2}" >/dev/null
}
# A compiler faults in hundreds of megabytes of fresh heap for each unit: with malloc's heap on
# transparent huge pages, where the kernel gives them on request, the builds take a tenth less.
# The tests run without it.
compilers() {
    GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1 "$@"
}

# The builds below are unity builds, which hide what a file forgets to include: first every file
# goes alone through the compiler's front end (scripts/compile-alone.sh).
pack="$PWD/build/test/resources"
JOBS=$jobs compilers bash scripts/compile-alone.sh "$pack"

configure build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVEL_EMBEDDING_TEST=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
compilers cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure

# The sanitizer builds use the content pack the optimised build made. Here llvmpipe draws with
# two threads of its own (Mesa's LP_NUM_THREADS, which the test programs otherwise set to none):
# each program must still end with no thread beside LeakSanitizer (tests/support/ThreadsAtExit.h).
configure build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_SANITIZE=ON -DBRIVEL_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DBRIVEL_CONTENT_PACK="$pack"
compilers cmake --build build/sanitize -j "$jobs"
LP_NUM_THREADS=2 ctest --test-dir build/sanitize -j "$jobs" --output-on-failure

# Only the programs with thread tests and the libraries they link (brivel_tests THREADS). They
# build and run beside the fuzz harnesses' build and smoke run (longer runs are for people:
# scripts/fuzz.sh SECONDS), since neither keeps every core busy; the thread stage's output
# follows the fuzzing's.
thread_tests() {
  configure build/thread -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_SANITIZE=thread -DBRIVEL_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DBRIVEL_CONTENT_PACK="$pack"
  compilers cmake --build build/thread -j "$jobs" --target brivel_thread_tests
  ctest --test-dir build/thread -j "$jobs" -L threads --output-on-failure
}
mkdir -p build
thread_tests >build/thread-tests.log 2>&1 &
thread_stage=$!
fuzz_status=0
BRIVEL_FUZZ_JOBS=$jobs bash scripts/fuzz.sh 3 || fuzz_status=$?
thread_status=0
wait "$thread_stage" || thread_status=$?
cat build/thread-tests.log
[ "$fuzz_status" -eq 0 ] && [ "$thread_status" -eq 0 ]
