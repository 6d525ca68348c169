#!/usr/bin/env bash
# Installs what is missing, builds the program and its content pack (build/release/resources, where
# the program looks by default) and runs it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIVEL_TESTS=OFF -DBRIVEL_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target brivel_content_pack brivel
exec build/release/brivel "$@"
