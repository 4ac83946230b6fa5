#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (when any is missing), then
# configures and builds everything. Usage: scripts/setup.sh [build-dir] [extra CMake options...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
buildDir=${1:-"$root/build"}
shift || true

packages=(
    cmake ninja-build g++ pkg-config
    juce-modules-source juce-tools
    libcurl4-openssl-dev libx11-dev libgtest-dev
    xvfb xauth python3 libxml2-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}; run this command as root to install them." >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$buildDir/build.ninja" ]; then
    cmake -S "$root" -B "$buildDir" -G Ninja "$@"
fi

cmake --build "$buildDir" --parallel "$(nproc)"
