#!/usr/bin/env bash
# Installs the Debian packages Lendix needs to build, test and run, when any is missing.
# Packages given as arguments are needed too (scripts/sanitizers.sh adds its own).
set -euo pipefail

PAKKETTEN=(
  g++ cmake make pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-translations-l10n
  libsqlite3-dev libsodium-dev libcsv-dev libxlsxwriter-dev python3-openpyxl
  fonts-liberation xvfb xauth
  libgif-dev zbar-tools giflib-tools poppler-utils
  ccache
  scdoc desktop-file-utils appstream
  postgresql libpq-dev
  "$@"
)

ontbreekt=()
for p in "${PAKKETTEN[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || ontbreekt+=("$p")
done
if ((${#ontbreekt[@]})); then
  echo "Installeren: ${ontbreekt[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${ontbreekt[@]}"
fi
