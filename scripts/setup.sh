#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (when any is missing), then
# configures and builds everything. Usage: scripts/setup.sh [build-dir] [extra CMake options...]
# Extra options also apply to a build tree configured before.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
buildDir=${1:-"$root/build"}
shift || true

"$root/scripts/install-packages.sh" \
    cmake ninja-build g++ pkg-config \
    juce-modules-source juce-tools \
    libcurl4-openssl-dev libexpat1-dev libx11-dev libxtst-dev libgtest-dev \
    xvfb xauth python3 libxml2-utils util-linux

if [ ! -f "$buildDir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S "$root" -B "$buildDir" -G Ninja "$@"
fi

cmake --build "$buildDir" --parallel "$(nproc)"
