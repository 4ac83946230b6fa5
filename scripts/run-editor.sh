#!/usr/bin/env bash
# Sets up and builds the editor alone (scripts/setup.sh), then starts it on the X display in
# $DISPLAY, as the user who runs this command.
# Usage: scripts/run-editor.sh [arguments for the editor...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    echo "Run this command as yourself, without sudo: the editor is not meant to run as root, and the" >&2
    echo "command asks sudo itself for the one step that needs root, installing missing packages." >&2
    exit 1
fi

buildDir="$root/build"

"$root/scripts/setup.sh" --target SorvikLumetraEditor "$buildDir"

editor="$buildDir/SorvikLumetraEditor"

if [ -z "${DISPLAY:-}" ]; then
    echo "The editor is built ($editor) but cannot start here: it is a desktop application and" >&2
    echo "there is no X display (\$DISPLAY is not set). Run this command in a desktop session, or" >&2
    echo "run scripts/screenshot.sh to see the editor in a virtual X server." >&2
    exit 1
fi

exec "$editor" "$@"
