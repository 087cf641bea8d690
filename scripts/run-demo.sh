#!/usr/bin/env bash
# Installs what is missing, builds the suite, lays out a demo program folder from
# demo/ (only the first time: the demo's data are kept between runs) and starts the
# till in it. With the fiscal printer simulator built (tools/), the till talks to it
# on a pseudo-terminal; without it every COM port points at nothing and the till
# runs in its non-fiscal mode.
#
#   KASA_DEMO_DIR  the demo program folder (default: ~/kasa-demo)
#   KASA_OFFICE=1  start in the office mode (as Ctrl held at start)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

demo=${KASA_DEMO_DIR:-$HOME/kasa-demo}
if [ ! -e "$demo/init.inf" ]; then
  mkdir -p "$demo"
  cp -R demo/. "$demo/"
  rm -f "$demo/README.txt"
fi
export KASA_DESKTOP=${KASA_DESKTOP:-$demo/Pulpit}
mkdir -p "$KASA_DESKTOP"

# The fiscal printer: the simulator on a pseudo-terminal when it is built.
sim=""
if [ -d "$build/tools" ]; then
  sim=$(find "$build/tools" -maxdepth 2 -type f -executable \( -iname '*fiscal*' -o -iname '*posnet*' \) | head -n1)
fi
sim_pid=""
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -n "$sim" ]; then
  out=$(mktemp)
  "$sim" >"$out" 2>/dev/null &
  sim_pid=$!
  for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
  device=$(head -n1 "$out" | tr -d '\r')
  echo "Fiscal printer simulator on $device"
  export KASA_COM1="$device"
else
  echo "No fiscal printer simulator built: the till starts in its non-fiscal mode."
  for i in 1 2 3 4 5 6 7; do export "KASA_COM$i=/nonexistent/ttyKASA$i"; done
fi

cd "$demo"
echo "Demo folder: $demo - log in with PIN 7942 (Welkor)."
"$root/$build/kasa/kasa"
