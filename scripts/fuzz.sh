#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang and libFuzzer in the sanitizer
# build (build-sanitize, scripts/sanitize-build.sh) and runs each one, as many at
# a time as there are processors: first over its
# corpus (tests/fuzz/corpus/<target>: every input once, the regression pass),
# then for the given number of seconds of fuzzing.
#   scripts/fuzz.sh [SECONDS [TARGET...]]     SECONDS 60 unless given, 0 the corpus only
# New inputs go to build-sanitize/fuzz-corpus/<target>; an input that crashes, hangs
# or draws a sanitizer report is kept in build-sanitize/fuzz-findings/<target>/ and
# the script fails. Once the fault is mended, the input goes into the target's
# corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-${SANITIZE_BUILD_DIR:-build-sanitize}}

# One target (the script calls itself for each): fuzz.sh --one TARGET SECONDS
if [ "${1:-}" = "--one" ]; then
  t=$2 seconds=$3
  seeds=tests/fuzz/corpus/$t
  work=$build/fuzz-corpus/$t
  findings=$build/fuzz-findings/$t
  mkdir -p "$work" "$findings"
  exe=$build/tests/fuzz/$t
  # An input is given 10 s and 2 GB.
  limits=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1)
  if ! "$exe" "${limits[@]}" -runs=0 "$seeds" >"$findings/regression.log" 2>&1; then
    echo "fuzz.sh: $t failed on its corpus, see $findings/regression.log" >&2
    exit 1
  fi
  if [ "$seconds" -eq 0 ]; then
    echo "fuzz.sh: $t corpus clean"
    exit 0
  fi
  if ! "$exe" "${limits[@]}" -max_total_time="$seconds" "$work" "$seeds" >"$findings/fuzz.log" 2>&1; then
    echo "fuzz.sh: $t found a fault, see $findings/fuzz.log and the input in $findings/" >&2
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/fuzz.log" | grep -o '[0-9]*$' || true)
  echo "fuzz.sh: $t clean, ${runs:-?} inputs in $seconds s"
  exit 0
fi

seconds=${1:-60}
[ $# -gt 0 ] && shift
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: the fuzz targets need clang (and its libFuzzer): scripts/install-deps.sh installs it" >&2
  exit 1
fi
SANITIZE_BUILD_DIR=$build scripts/sanitize-build.sh
if ! grep -q '^SUITE_FUZZ_BUILD:INTERNAL=ON' "$build/CMakeCache.txt"; then
  echo "fuzz.sh: $build was configured with g++, which builds no fuzz targets; remove it to build it with clang" >&2
  exit 1
fi
SANITIZE_BUILD_DIR=$build scripts/sanitize-build.sh fuzz_targets
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < "$build/fuzz_targets.txt"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export FUZZ_BUILD_DIR=$build
printf '%s\n' "${targets[@]}" | grep . | xargs -P "${FUZZ_JOBS:-$(nproc)}" -I{} "$0" --one {} "$seconds"
