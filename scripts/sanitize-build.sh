#!/usr/bin/env bash
# Configures the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer)
# and builds the given targets in it; scripts/sanitize.sh and scripts/fuzz.sh
# share it, so the libraries are compiled once for the tests and the fuzz targets.
#   scripts/sanitize-build.sh [TARGET...]    without a target it only configures
# The folder is build-sanitize unless SANITIZE_BUILD_DIR names another. clang is
# the compiler where installed (faster under the sanitizers, and its build holds
# the fuzz targets), else g++ (which builds no fuzz targets).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SANITIZE_BUILD_DIR:-build-sanitize}
if [ ! -f "$build/CMakeCache.txt" ] && command -v clang++ >/dev/null; then
  export CXX=${SANITIZE_CXX:-clang++}
fi
# -O1 and line tables only (-g1): the reports keep their files and lines, and
# the build takes much less time than at -O2 with full debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
[ $# -eq 0 ] || cmake --build "$build" --parallel "$(nproc)" --target "$@"
