#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# in a tree of their own, build-fuzz, and runs each for the given seconds on a working corpus in
# that tree, started from the seeds in fuzz/corpus. The catalogue fetch's target talks to a server
# of its own on 127.0.0.1, and only there. An input that crashes, hangs (more than $FUZZ_TIMEOUT
# seconds: by default 2, and 5 for the catalogue fetch) or fails a target's check ends that
# target's run; it is written to build-fuzz/artifacts/<target>/ and the script fails.
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]   (default: 60 seconds, every target)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
buildDir="$root/build-fuzz"
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(MappingLoaderFuzzer CatalogueReplyFuzzer CatalogueFetchFuzzer UpgradeAckFuzzer SettingsReaderFuzzer)

"$root/scripts/install-packages.sh" \
    cmake ninja-build pkg-config clang-14 libclang-rt-14-dev \
    juce-modules-source juce-tools libcurl4-openssl-dev libexpat1-dev zlib1g-dev

if [ ! -f "$buildDir/build.ninja" ]; then
    cmake -S "$root" -B "$buildDir" -G Ninja -DLUMETRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
fi

cmake --build "$buildDir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${targets[@]}"

failed=()

for target in "${targets[@]}"; do
    timeout=${FUZZ_TIMEOUT:-2}
    case "$target" in
        MappingLoaderFuzzer)  seeds=mapping;   options=(-dict="$root/fuzz/xml.dict") ;;
        CatalogueReplyFuzzer) seeds=catalogue; options=(-dict="$root/fuzz/xml.dict") ;;
        CatalogueFetchFuzzer) seeds=fetch;     cat "$root/fuzz/xml.dict" "$root/fuzz/http.dict" > "$buildDir/fetch.dict"
                              # Each input makes two requests over loopback, so 16 processes fuzz
                              # side by side, on every core; a fetch may take up to 2 s, the time
                              # limit the target sets.
                              options=(-dict="$buildDir/fetch.dict" -fork=16)
                              timeout=${FUZZ_TIMEOUT:-5} ;;
        UpgradeAckFuzzer)     seeds=midi;      options=() ;;
        SettingsReaderFuzzer) seeds=settings;  options=(-dict="$root/fuzz/xml.dict") ;;
        *) echo "Unknown fuzz target: $target" >&2; exit 1 ;;
    esac

    corpus="$buildDir/corpus/$target"
    artifacts="$buildDir/artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    cp -n "$root/fuzz/corpus/$seeds"/* "$corpus"/

    echo "== $target: $seconds s"
    "$buildDir/fuzz/$target" "${options[@]}" -max_total_time="$seconds" -timeout="$timeout" \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" \
        || failed+=("$target")
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]}; the inputs are in $buildDir/artifacts." >&2
    echo "Once mended, add each input to tests/regressions/ (mapping/, catalogue/ or settings/)." >&2
    exit 1
fi
