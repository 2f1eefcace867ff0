#!/usr/bin/env bash
# Builds Lendix and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
source scripts/testserver.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2
