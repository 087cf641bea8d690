#!/usr/bin/env bash
# Configures the main build folder (build unless BUILD_DIR names another) for
# scripts/test.sh, scripts/run-demo.sh and scripts/crash-test.sh.
# clang is the compiler where installed (it compiles the suite in about 0.6 of
# g++'s time), else g++; a folder keeps the compiler it was first configured with.
# Line tables only (-g1): stack traces keep their files and lines, and the suite
# builds a good deal faster than with full debug information.
# Built with clang, a warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ] && [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CXX=clang++
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_WARNINGS_FAIL=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
