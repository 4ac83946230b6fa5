#!/usr/bin/env bash
# Checks the includes between folders (scripts/check-includes.sh), sets up and builds
# (scripts/setup.sh), then runs every test in a virtual X server. A warning in the project's own
# sources fails the build. Usage: scripts/run-tests.sh [--sanitize]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/check-includes.sh"

if [ "${1:-}" = "--sanitize" ]; then
    buildDir="$root/build-sanitize"
    "$root/scripts/setup.sh" "$buildDir" -DLUMETRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    # Leaks are errors. The suppressions name only leaks of JUCE and of system libraries; the
    # editor that the process tests start runs as nobody, so it reads a copy in the open /tmp.
    # Xlib's leaks are named by the JUCE calls above them: only the slow unwinder walks through
    # Xlib's frames, and the editor's Xlib (which JUCE loads and unloads) is gone by the check.
    suppressions=$(mktemp --suffix=.lsan)
    trap 'rm -f "$suppressions"' EXIT
    cp "$root/tests/lsan-suppressions.txt" "$suppressions"
    chmod 0644 "$suppressions"
    export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
    export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1
else
    buildDir="$root/build"
    "$root/scripts/setup.sh" "$buildDir"
fi

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$buildDir" --output-on-failure --parallel "$(nproc)" || status=$?

if [ "$(id -u)" -ne 0 ]; then
    echo "Not run as root: the tests that start the editor as a process of its own (EditorProcessTest," \
         "EditorQuitTest) are skipped, because they start it as the user nobody, which takes root."
fi

exit $status
