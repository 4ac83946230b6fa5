#!/usr/bin/env bash
# Sets up and builds the editor (scripts/setup.sh), starts it in a virtual X server of its own and
# takes screenshots of everything it shows: the main unit view and the extender view in each of
# the four control modes, the about box, the device chooser, and the firmware upgrader's warning
# and window. It works the editor as a user would, with clicks and keys, and waits for each window
# and each change to show (with time limits) before it takes a picture. The editor runs with its
# home and settings folders in a temporary folder (as the user nobody when run as root), so no
# real settings file is touched.
# Usage: scripts/screenshot.sh [output-folder]      (default: build/screenshots)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
buildDir="$root/build"
outDir=${1:-"$buildDir/screenshots"}
title="SorvikLumetra/SorvikLumetraSide Vexa V1.14"

"$root/scripts/setup.sh" --target SorvikLumetraEditor "$buildDir"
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

fail()
{
    echo "$*" >&2
    echo "The editor's output:" >&2
    cat "$work/editor.log" >&2
    exit 1
}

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

#-------------------------------------------------------------------------------------------------
# Waiting for what the editor shows. Every wait polls and gives up after 10 s.

# Prints the id of the visible window whose whole title is $1, once it shows.
waitForWindow()
{
    timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1 \
        || fail "No window titled \"$1\" showed."
}

# Succeeds once no visible window has the whole title $1, within $2 tenths of a second.
windowGoneWithin()
{
    for _ in $(seq "$2"); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null || return 0
        sleep 0.1
    done
    return 1
}

waitForWindowGone()
{
    windowGoneWithin "$1" 100 || fail "The window titled \"$1\" did not close."
}

windowSize()
{
    xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | paste -sd x
}

waitForWidth()
{
    for _ in $(seq 100); do
        [ "$(windowSize "$window" | cut -dx -f1)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "The editor's window did not become $1 pixels wide."
}

grab()
{
    xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$2"
}

# Waits until the window's picture differs from the one in $2 (the editor has taken in a change).
waitForChange()
{
    for _ in $(seq 100); do
        grab "$1" "$work/now.png"
        cmp -s "$work/now.png" "$2" || return 0
        sleep 0.1
    done
    fail "The window did not change; the last picture is $2."
}

# Writes the window's picture to $2 once two grabs 0.1 s apart are the same (painting is done).
capture()
{
    grab "$1" "$work/before.png"

    for _ in $(seq 100); do
        sleep 0.1
        grab "$1" "$work/after.png"

        if cmp -s "$work/before.png" "$work/after.png"; then
            mv "$work/after.png" "$2"
            echo "  $2"
            return 0
        fi

        mv "$work/after.png" "$work/before.png"
    done
    fail "The window's picture did not settle for $2."
}

#-------------------------------------------------------------------------------------------------
# The user's actions, in the coordinates of the window they go to. The mouse is parked outside
# the editor's window after each click, so that no control shows its hover look in a picture.

click()
{
    xdotool mousemove --window "$1" "$2" "$3" click 1 mousemove 0 0
}

# Picks item $1 (0: MCP, 1: Logic, 2: HUI, 3: User Defined (MCP)) from the mode selector.
chooseMode()
{
    local picture="$work/mode-before.png" menu height
    grab "$window" "$picture"

    click "$window" 125 616                                 # the mode selector at (25, 605, 200, 22)
    menu=$(waitForWindow menu)
    height=$(windowSize "$menu" | cut -dx -f2)

    # Return takes the item under the mouse. The menu may miss a key that comes before it has
    # seen the mouse over that item, so a menu still open after a second gets the key again.
    for _ in 1 2 3 4 5; do
        xdotool mousemove --window "$menu" 100 $(( height * (2 * $1 + 1) / 8 )) sleep 0.3 key Return
        windowGoneWithin menu 10 && break
    done

    waitForWindowGone menu
    xdotool mousemove 0 0
    waitForChange "$window" "$picture"
}

# Closes the device chooser with its Cancel button, 10 pixels in from the bottom right corner.
cancelDeviceChooser()
{
    local size
    size=$(windowSize "$1")
    click "$1" $(( ${size%x*} - 60 )) $(( ${size#*x} - 25 ))
}

#-------------------------------------------------------------------------------------------------
mkdir -p "$outDir"
echo "Screenshots written to $outDir:"

window=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) \
    || fail "The editor's window did not show."

modeNames=(mcp logic hui user-defined)

# The main unit view starts in the MCP mode; the others follow in the selector's order.
waitForWidth 1010
capture "$window" "$outDir/editor-main-mcp.png"

for mode in 1 2 3; do
    chooseMode "$mode"
    capture "$window" "$outDir/editor-main-${modeNames[mode]}.png"
done

# A click on the product picture (274..470, 24..66 in the window) shows the extender, still in
# the user-defined mode.
click "$window" 372 45
waitForWidth 760
capture "$window" "$outDir/editor-extender-user-defined.png"

for mode in 0 1 2; do
    chooseMode "$mode"
    capture "$window" "$outDir/editor-extender-${modeNames[mode]}.png"
done

click "$window" 372 45
waitForWidth 1010

# A click on the logo (its area 55..142, 33..58) opens the about box; its close button sits at
# the right end of its own title bar.
click "$window" 100 50
about=$(waitForWindow "About SorvikLumetra/SorvikLumetraSide Vexa")
capture "$about" "$outDir/about.png"
click "$about" $(( $(windowSize "$about" | cut -dx -f1) - 14 )) 13
waitForWindowGone "About SorvikLumetra/SorvikLumetraSide Vexa"

# Connect (313, 637, 94, 23) opens the device chooser.
click "$window" 360 648
chooser=$(waitForWindow "Select your device")
capture "$chooser" "$outDir/device-chooser.png"
cancelDeviceChooser "$chooser"
waitForWindowGone "Select your device"

# Firmware Upgrade (35, 637, 94, 23) first warns; Return takes its OK, and the upgrader opens.
click "$window" 82 648
warning=$(waitForWindow "Firmware Upgrader about to start")
capture "$warning" "$outDir/upgrader-warning.png"
xdotool windowfocus --sync "$warning" key Return
upgrader=$(waitForWindow "Firmware Upgrade")
capture "$upgrader" "$outDir/upgrader.png"
