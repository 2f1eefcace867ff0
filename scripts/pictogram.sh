#!/usr/bin/env bash
# Makes the icon's PNGs (48, 128 and 256 px) again from packaging/icons/lendix.svg. Commit them with the
# SVG: the build installs them as they are, so that it needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert ontbreekt: apt-get install librsvg2-bin" >&2; exit 1; }
for maat in 48 128 256; do
  rsvg-convert -w "$maat" -h "$maat" packaging/icons/lendix.svg -o "packaging/icons/lendix-$maat.png"
done
