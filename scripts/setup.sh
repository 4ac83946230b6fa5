#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (when any is missing), then
# configures and builds: everything, or only the named target.
# Usage: scripts/setup.sh [--target name] [build-dir] [extra CMake options...]
# Extra options also apply to a build tree configured before. The build runs
# $CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set, one per core otherwise.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
target=()

if [ "${1:-}" = "--target" ]; then
    target=(--target "$2")
    shift 2
fi

buildDir=${1:-"$root/build"}
shift || true

"$root/scripts/install-packages.sh" \
    cmake ninja-build g++ pkg-config \
    juce-modules-source juce-tools \
    libcurl4-openssl-dev libexpat1-dev zlib1g-dev libx11-dev libxtst-dev libgtest-dev \
    xvfb xauth python3 libxml2-utils util-linux strace

if [ ! -f "$buildDir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S "$root" -B "$buildDir" -G Ninja "$@"
fi

cmake --build "$buildDir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${target[@]}"
