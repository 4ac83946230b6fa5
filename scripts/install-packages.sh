#!/usr/bin/env bash
# Installs, with apt-get, those of the named Debian packages that are missing: directly when run
# as root, through sudo otherwise (the only step of the scripts that needs root).
# Usage: scripts/install-packages.sh package...
set -euo pipefail

missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
    exit 0
fi

askForRoot()
{
    echo "$1 As root, run" >&2
    echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    echo "then run this command again as yourself." >&2
    exit 1
}

command -v sudo >/dev/null 2>&1 \
    || askForRoot "Missing Debian packages: ${missing[*]}. Installing them needs root, and sudo is not installed."

echo "Installing the missing Debian packages through sudo: ${missing[*]}"
{ sudo apt-get update -q && sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
    || askForRoot "Could not install the missing Debian packages through sudo: ${missing[*]}."
