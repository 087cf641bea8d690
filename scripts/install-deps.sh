#!/usr/bin/env bash
# Installs what building, testing and running the suite needs on Debian, only the
# packages that are missing. Non-interactive; run as root (or with sudo available).
set -euo pipefail
packages=(cmake ninja-build g++ lld pkg-config qt6-base-dev qt6-serialport-dev
          libcurl4-openssl-dev libfontconfig-dev libgtest-dev libgmock-dev python3 python3-pyftpdlib python3-openssl python3-aiosmtpd vsftpd openssl
          fonts-dejavu-core fonts-liberation2 clang libclang-rt-14-dev unrtf poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: missing packages: ${missing[*]}; run this script as root to install them" >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
