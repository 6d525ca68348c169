#!/usr/bin/env bash
# Shows that every source file compiles on its own, which the unity builds cannot: each file goes
# alone through clang's front end, with the flags of cmake/CompileAlone.cmake's build (BUILD,
# default build/alone) and the precompiled GoogleTest header the test files always get. The
# files go ten to a clang-check process, JOBS (default: every core) of them at a time: each
# file is still its own compile, but a process spares the compiler's start and a fresh heap for
# each, which halves the pass. PACK is another build's content pack (nothing here makes one).
#   bash scripts/compile-alone.sh [PACK [BUILD]]
set -euo pipefail
cd "$(dirname "$0")/.."
pack=${1:-$PWD/build/test/resources}
build=${2:-build/alone}
jobs=${JOBS:-$(nproc)}

cmake -C cmake/CompileAlone.cmake -S . -B "$build" -G Ninja -DBRIVEL_CONTENT_PACK="$pack" >/dev/null
cmake --build "$build" --target tests/CMakeFiles/test_main.dir/cmake_pch.hxx.pch
sed -n 's/^  "file": "\(.*\)"$/\1/p' "$build/compile_commands.json" | grep -v '/cmake_pch\.hxx\.cxx$' |
  sort -u >"$build/sources.txt"
echo "compiling $(wc -l <"$build/sources.txt") files alone"
# A file in two programs (tests/game/play/PlayStage.cpp) compiles with each program's flags.
xargs -P "$jobs" -n 10 clang-check -p "$build" <"$build/sources.txt"
