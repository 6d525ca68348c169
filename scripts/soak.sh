#!/usr/bin/env bash
# The random-tap soak, longer than CI plays it: scripts/soak.sh FRAMES SEED [SEED...]
# Plays the whole game from an empty data directory for FRAMES frames per seed, at random,
# under AddressSanitizer and UndefinedBehaviorSanitizer (tests/game/soak). Builds what is
# missing first: the optimised build's content pack and the sanitizer build's soak program.
# BRIVEL_SOAK_TRACE=1 prints every action; BRIVEL_SOAK_HANG_SECONDS (20 under the sanitizers) is the watchdog's limit;
# ASAN_OPTIONS=detect_leaks=0 leaves out the leak check at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/soak.sh FRAMES SEED [SEED...]"
frames=${1:?$usage}
shift
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
seeds=$(IFS=,; echo "$*")
jobs=${BRIVEL_SOAK_JOBS:-$(nproc)}

configure() {
    cmake -S . -B "$1" -G Ninja -DBRIVEL_WERROR=ON -DBRIVEL_WHOLE_PROGRAM_TESTS=ON "${@:2}" >/dev/null
}

if [ ! -f build/sanitize/build.ninja ]; then
    if [ ! -f build/test/build.ninja ]; then
        configure build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    fi
    cmake --build build/test -j "$jobs" --target brivel_content_pack
    configure build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_SANITIZE=ON -DBRIVEL_BENCHMARKS=OFF \
      -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DBRIVEL_CONTENT_PACK="$PWD/build/test/resources"
fi
cmake --build build/sanitize -j "$jobs" --target test_game_soak
BRIVEL_SOAK_FRAMES=$frames BRIVEL_SOAK_SEEDS=$seeds build/sanitize/tests/test_game_soak
