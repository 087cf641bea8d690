#!/usr/bin/env bash
# Builds the suite under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize and runs its tests; any report fails the test it came from.
#   scripts/sanitize.sh           every test
#   scripts/sanitize.sh LABEL     only the test programs of one label (unit, ui, serial, ftp)
set -euo pipefail
cd "$(dirname "$0")/.."
label=${1:-}
build=${SANITIZE_BUILD_DIR:-build-sanitize}
# -O1 and line tables only (-g1): the reports keep their files and lines, and
# the build takes much less time than at -O2 with full debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
if [ -n "$label" ]; then
  cmake --build "$build" --parallel "$(nproc)" --target "tests_$label"
else
  cmake --build "$build" --parallel "$(nproc)"
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 ${label:+-L "^${label}\$"}
