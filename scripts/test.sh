#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test; prints each
# stage's time as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
stage_start=$start
stage_done() {
  local now
  now=$(date +%s)
  echo "test.sh: $1 done in $((now - stage_start)) s ($((now - start)) s in all)"
  stage_start=$now
}
scripts/install-deps.sh
stage_done "installing what was missing"
# No circle of units that include each other may grow past 4 units, and the
# back office's rooms include each other one way only; the whole listing is
# shown when either fails.
if ! circles=$(scripts/include-circles.py --max 4 --rooms kasa/backoffice 2>&1); then
  echo "$circles"
  exit 1
fi
echo "${circles%%$'\n'*}"
# No program code presses a key by number: it calls the operation the key runs.
scripts/key-presses.py
stage_done "the include-circle and key-press checks"
build=${BUILD_DIR:-build}
BUILD_DIR=$build scripts/configure-build.sh
cmake --build "$build" --parallel "$(nproc)"
stage_done "the build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
stage_done "the tests"
# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/sanitize.sh without a label runs every test so).
scripts/sanitize.sh unit
stage_done "the unit tests under the sanitizers"
# The fuzz targets over their corpora and a few seconds of fuzzing each; they
# share the sanitizer build's libraries.
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 3
  stage_done "the fuzz targets"
fi
# A short crash test (scripts/crash-test.sh alone makes 1000 kills).
scripts/crash-test.sh 100
stage_done "the crash test"
