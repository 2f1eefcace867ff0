#!/usr/bin/env bash
# Configures and builds Lendix in build/ (the program folder is build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/compilercache.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CACHE_VLAGGEN[@]+"${CACHE_VLAGGEN[@]}"} >/dev/null
cmake --build build -j"$(nproc)"
