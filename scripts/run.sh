#!/usr/bin/env bash
# Builds Lendix, prepares its program folder with a new library when there is none, and starts it.
# Without a display it starts on a virtual one (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
MAP="$PWD/build/bin"
if [ ! -f "$MAP/Data/Lendix.mdb" ]; then
  "$MAP/lendix-tool" init "$MAP"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$MAP/lendix"
fi
exec "$MAP/lendix"
