#!/usr/bin/env bash
# Builds the suite under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize (scripts/sanitize-build.sh) and runs its tests; any report fails
# the test it came from.
#   scripts/sanitize.sh           every test
#   scripts/sanitize.sh LABEL     only the test programs of one label (unit, ui, serial, ftp)
set -euo pipefail
cd "$(dirname "$0")/.."
label=${1:-}
build=${SANITIZE_BUILD_DIR:-build-sanitize}
target=all
[ -z "$label" ] || target=tests_$label
scripts/sanitize-build.sh "$target"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 ${label:+-L "^${label}\$"}
