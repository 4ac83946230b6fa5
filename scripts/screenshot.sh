#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), starts the editor in a virtual X server of its own and
# takes two screenshots of its window: the main unit view and, after a click on the product
# picture, the extender view. The editor runs with its home and settings folders in a temporary
# folder (as the user nobody when run as root), so no real settings file is touched.
# Usage: scripts/screenshot.sh [output-folder]      (default: build/screenshots)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
buildDir="$root/build"
outDir=${1:-"$buildDir/screenshots"}
title="SorvikLumetra/SorvikLumetraSide Vexa V1.14"

"$root/scripts/setup.sh" "$buildDir"
"$root/scripts/install-packages.sh" xvfb x11-apps netpbm xdotool

work=$(mktemp -d)
chmod 0777 "$work"
mkdir -m 0777 "$work/home" "$work/config"
xvfbPid=""
editorPid=""

cleanUp()
{
    [ -n "$editorPid" ] && kill "$editorPid" 2>/dev/null || true
    [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanUp EXIT

# The server writes its display number to the pipe once it accepts clients.
mkfifo "$work/ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/ready" >"$work/xvfb.log" 2>&1 &
xvfbPid=$!
read -r -t 20 displayNumber <"$work/ready" || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$displayNumber"

runAs=()
[ "$(id -u)" -eq 0 ] && runAs=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)

env HOME="$work/home" XDG_CONFIG_HOME="$work/config" "${runAs[@]}" "$buildDir/SorvikLumetraEditor" \
    >"$work/editor.log" 2>&1 &
editorPid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) \
    || { echo "The editor's window did not show:" >&2; cat "$work/editor.log" >&2; exit 1; }

windowWidth()
{
    xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p'
}

waitForWidth()
{
    for _ in $(seq 100); do
        [ "$(windowWidth)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "The editor's window did not become $1 pixels wide." >&2
    exit 1
}

capture()
{
    sleep 1    # let the editor finish painting
    xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$1"
}

mkdir -p "$outDir"

waitForWidth 1010
capture "$outDir/editor-main.png"

# A click on the product picture (274..470, 24..66 in the window) shows the extender.
xdotool mousemove --window "$window" 372 45 click 1 mousemove 0 0
waitForWidth 760
capture "$outDir/editor-extender.png"

echo "Screenshots written to $outDir:"
echo "  $outDir/editor-main.png"
echo "  $outDir/editor-extender.png"
