#!/usr/bin/env bash
# The crash test: builds the sale driver and the harness (in build, like the
# test command) and kills the driver with SIGKILL at random moments while it
# starts and sells against the fiscal printer simulator, checking the till's
# journals and rewritten files after every kill and after the next start.
#   scripts/crash-test.sh [KILLS [HARNESS OPTIONS...]]     KILLS 1000 unless given
# Harness options: --seed S (repeats a run), --keep (keeps its folder).
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
[ $# -gt 0 ] && shift
build=${BUILD_DIR:-build}
BUILD_DIR=$build scripts/configure-build.sh
cmake --build "$build" --parallel "$(nproc)" --target crash_harness
"$build/tools/crash_test/crash_harness" --kills "$kills" "$@"
