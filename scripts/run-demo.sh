#!/usr/bin/env bash
# Installs what is missing, builds the programs it starts (the till, the fiscal
# printer and scale simulators, the demo pictures and the demo settings tool; the
# tests are built by scripts/test.sh), lays out a demo program folder from demo/
# (only the first time: the demo's data are kept between runs; a seed file of the
# program folder that is missing is copied again), draws its pictures when it has
# no Ikonki folder, puts the demo's FTP server into the till's settings, and
# starts the till in it. The till talks to the fiscal printer simulator
# on a pseudo-terminal, which keeps its day in drukarka.json of the demo folder
# across runs; the simulator's paper (each receipt, drawer opening and
# report) is printed on this terminal, and the simulator is stopped when the till
# ends. Without the simulator every COM port points at nothing and the till runs in
# its non-fiscal mode. The scale simulator answers on COM2 with the weight written
# in waga.txt of the demo folder (250 g at first). Pages the till prints go to PDF
# files in its Wydruki folder.
#
#   KASA_DEMO_DIR  the demo program folder (default: ~/kasa-demo)
#   KASA_OFFICE=1  start in the office mode (as Ctrl held at start)
#   KASA_DEMO_TLS=1  the demo's FTP server requires TLS ("ftpes://" in serwer.log,
#                  a certificate made by openssl at its start as serwer.pem)
#
# "run-demo.sh ceny" starts the price-list program in the demo folder instead,
# against the same FTP server and without the simulators.
set -euo pipefail
# The demo folder, made absolute from where the script is called.
demo=${KASA_DEMO_DIR:-$HOME/kasa-demo}
mkdir -p "$demo"
demo=$(cd "$demo" && pwd)
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build}
BUILD_DIR=$build scripts/configure-build.sh
# Ninja tells each step of the build in words: "building the till: step N of M: ",
# M being the steps this run has to build.
echo "Building the till, the simulators and the demo pictures and settings (only the first run builds much)..."
NINJA_STATUS="building the till: step %f of %t: " \
  cmake --build "$build" --parallel "$(nproc)" --target kasa fiscal_printer_sim scale_sim demo_pictures demo_settings
[ "${1:-}" = ceny ] && NINJA_STATUS="building the price-list program: step %f of %t: " \
  cmake --build "$build" --parallel "$(nproc)" --target ceny
build=$(cd "$build" && pwd)

laid_out=""
if [ ! -e "$demo/init.inf" ]; then
  cp -R demo/. "$demo/"
  rm -f "$demo/README.txt"
  laid_out=--lay-out
fi
# The seed copies the till takes into its till folder when a base file is missing.
for seed in demo/*.baz demo/*.dat; do
  [ -e "$demo/$(basename "$seed")" ] || cp "$seed" "$demo/"
done
# The seller's data that the demo firm's invoices print.
[ -e "$demo/Bistro/sprzedawca.txt" ] || cp demo/Bistro/sprzedawca.txt "$demo/Bistro/"
# The demo's FTP server folder (the firm, its till and a price announcement), with
# the folders a till's settings save makes for a new firm and till (Nowe takes the
# end of day's reports and settlements), made here since git keeps no empty folder.
[ -d "$demo/serwer" ] || cp -R demo/serwer "$demo/"
mkdir -p "$demo/serwer/Bistro/Nowe" "$demo/serwer/Bistro/Kasa1/Raporty" "$demo/serwer/Bistro/Kasa1/Zamowienia"

# The till's icons (Ikonki) and the dish photos of the demo menu, drawn once.
if [ ! -d "$demo/Ikonki" ] && [ -x "$build/tools/demo_pictures" ]; then
  "$build/tools/demo_pictures" "$demo"
fi
export KASA_DESKTOP=${KASA_DESKTOP:-$demo/Pulpit}
mkdir -p "$KASA_DESKTOP"
# The simulators and the FTP server answer until they are stopped, and the program
# runs in the background of this script: whatever way the script ends (the program
# closed, Ctrl+C, a signal), it stops them all.
sim_pid=""
scale_pid=""
ftp_pid=""
smtp_pid=""
program_pid=""
stop_demo() {
  local pid
  for pid in $program_pid $sim_pid $scale_pid $ftp_pid $smtp_pid; do
    kill "$pid" 2>/dev/null || true
  done
}
trap stop_demo EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

program=kasa
[ "${1:-}" = ceny ] && program=ceny
# The till's devices (the price-list program uses none).
if [ "$program" = kasa ]; then
# The fiscal printer: the simulator on a pseudo-terminal when it is built. No other
# COM port names a device, so that the demo never opens a serial port of this machine.
for i in 1 2 3 4 5 6 7; do export "KASA_COM$i="; done
sim=""
[ -x "$build/tools/fiscal_printer_sim" ] && sim="$build/tools/fiscal_printer_sim"
if [ -n "$sim" ]; then
  # Its memory (the fiscal day's receipts and totals, the stored daily reports) is
  # kept in drukarka.json of the demo folder, as a real printer keeps it switched off.
  coproc SIM { exec "$sim" --state "$demo/drukarka.json" 2>/dev/null; }
  sim_pid=$SIM_PID
  if ! read -r -t 10 device <&"${SIM[0]}"; then
    echo "The fiscal printer simulator did not start." >&2
    exit 1
  fi
  echo "Fiscal printer simulator on $device; its paper is printed here."
  export KASA_COM1="$device"
  # The rest of the simulator's output is its paper: on to this terminal.
  exec 3<&"${SIM[0]}"
  cat <&3 &
else
  echo "No fiscal printer simulator built: the till starts in its non-fiscal mode."
fi

# The scale on COM2: the simulator reads the weight (and a tare) from waga.txt
# before every answer, so that writing the file changes what the till weighs.
if [ -x "$build/tools/scale_sim" ]; then
  [ -e "$demo/waga.txt" ] || echo 250 > "$demo/waga.txt"
  # (bash keeps one coprocess at a time: the device comes through a file.)
  scale_out=$(mktemp)
  "$build/tools/scale_sim" --control "$demo/waga.txt" >"$scale_out" 2>/dev/null &
  scale_pid=$!
  for _ in $(seq 100); do
    [ -s "$scale_out" ] && break
    sleep 0.1
  done
  scale_device=$(head -n 1 "$scale_out")
  rm -f "$scale_out"
  if [ -z "$scale_device" ]; then
    echo "The scale simulator did not start." >&2
    exit 1
  fi
  echo "Scale simulator on $scale_device (weight in $demo/waga.txt)"
  export KASA_COM2="$scale_device"
fi
export KASA_PRINTER_PDF=${KASA_PRINTER_PDF:-$demo/Wydruki}
fi

# The firm's FTP server, when the demo folder has a server folder: pyftpdlib on
# loopback serves it on a free port, and serwer.log points the till at it (with
# KASA_DEMO_TLS=1 over TLS, its certificate beside it as serwer.pem). At its start
# the till imports the price announcement it finds there.
if [ -d "$demo/serwer" ]; then
  rm -f "$demo/serwer.log"
  /usr/bin/python3 scripts/demo-ftp-server.py "$demo" 2>"$demo/serwer.txt" &
  ftp_pid=$!
  for _ in $(seq 300); do
    [ -s "$demo/serwer.log" ] && break
    kill -0 "$ftp_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$demo/serwer.log" ]; then
    echo "The demo's FTP server did not start (see $demo/serwer.txt)." >&2
    exit 1
  fi
  head -n 1 "$demo/serwer.txt"
fi

# The till's settings, through the till's own reader and writer: the "Sieć" tab shows
# the server of serwer.log, and a folder just laid out names the first report
# recipient (with its "Raporty" box), so that the end of the day puts the day's
# report into raport.txt on the server. Settings that cannot be read stay as they are.
"$build/tools/demo_settings" $laid_out "$demo" || true

# The mail server of the demo: aiosmtpd on loopback, port 2526 (the port the
# demo's settings name), delivering into the Maildir "Odebrane" of the demo folder.
mkdir -p "$demo/Odebrane/tmp" "$demo/Odebrane/new" "$demo/Odebrane/cur"
if /usr/bin/python3 -c 'import aiosmtpd' 2>/dev/null; then
  /usr/bin/python3 -m aiosmtpd -n -l 127.0.0.1:2526 -c aiosmtpd.handlers.Mailbox "$demo/Odebrane" \
    >"$demo/poczta.txt" 2>&1 &
  smtp_pid=$!
  echo "SMTP server of the demo on 127.0.0.1:2526 (mail in $demo/Odebrane/new)"
fi

cd "$demo"
if [ "$program" = ceny ]; then
  # The till's live pair in its server folder, as its product editor sends it
  # (the seed files before the till's first start): the price-list program's
  # "+ Dodaj" takes it as its working pair.
  for live in produkty.baz menu.baz; do
    from=$live
    [ -e "Bistro/Kasa1/$live" ] && from=Bistro/Kasa1/$live
    [ ! -d serwer/Bistro/Kasa1 ] || [ -e "serwer/Bistro/Kasa1/$live" ] || cp "$from" "serwer/Bistro/Kasa1/$live"
  done
  # The demo till in the till list, and its working pair as the server holds it.
  [ -e einit.inf ] || printf '~Bistro=Kasa1#\r\n' > einit.inf
  for f in "produkty Bistro_Kasa1.baz" "menu Bistro_Kasa1.baz"; do
    [ -e "$f" ] || [ ! -e "serwer/Bistro/Kasa1/$f" ] || cp "serwer/Bistro/Kasa1/$f" .
  done
  echo "Demo folder: $demo - the price-list program: choose Bistro/Kasa1 with the till button."
  "$build/ceny/ceny" &
else
  echo "Demo folder: $demo - log in with PIN 7942 (Welkor)."
  "$build/kasa/kasa" &
fi
program_pid=$!
status=0
wait "$program_pid" || status=$?
program_pid=""
exit "$status"
