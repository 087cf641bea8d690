#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build}
# Line tables only (-g1): stack traces keep their files and lines, and the
# suite builds a good deal faster than with full debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/sanitize.sh without a label runs every test so).
scripts/sanitize.sh unit
# The fuzz targets over their corpora and a few seconds of fuzzing each.
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 3
fi
# A short crash test (scripts/crash-test.sh alone makes 1000 kills).
scripts/crash-test.sh 100
