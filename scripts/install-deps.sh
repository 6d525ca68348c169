#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with; skips what is present.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config ninja-build git mold
  # window, GL and the software rasteriser used headless
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth xdg-utils
  # audio
  libopenal-dev libopenal1 libsndfile1-dev libasound2-dev
  # archives and images
  zlib1g-dev libminizip-dev libwebp-dev libpng-dev libjpeg-dev libtiff-dev
  # data formats
  libjsoncpp-dev libtinyxml2-dev libchipmunk-dev
  # text
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
  # the content generator: drawing and the emoji the findable objects are drawn from
  libcairo2-dev fonts-noto-color-emoji fonts-comic-neue
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # every file compiled alone, many to a process (scripts/compile-alone.sh)
  clang-tools
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
