#!/usr/bin/env bash
# Builds the Debian package lendix_<versie>_<arch>.deb and checks it with lintian.
#   scripts/pakket.sh [BOUWMAP]   default build-pakket/ (a Release build of its own); CI passes build/
# Prints the package's path on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh dpkg-dev lintian
source scripts/compilercache.sh
BOUW=${1:-build-pakket}
if [ ! -f "$BOUW/CMakeCache.txt" ]; then
  cmake -S . -B "$BOUW" -DCMAKE_BUILD_TYPE=Release ${CACHE_VLAGGEN[@]+"${CACHE_VLAGGEN[@]}"} >/dev/null
fi
cmake --build "$BOUW" -j"$(nproc)" --target lendix lendix-tool manpagina pakketgeschiedenis
(cd "$BOUW" && rm -f lendix_*.deb && cpack -G DEB >/dev/null)
PAKKET=$(ls "$PWD/$BOUW"/lendix_*.deb)
# Errors fail the build; warnings are shown.
rc=0
lintian --fail-on error "$PAKKET" >"$BOUW/lintian.txt" 2>&1 || rc=$?
grep -v "root privileges" "$BOUW/lintian.txt" >&2 || true
((rc == 0)) || { echo "lintian meldt fouten in $PAKKET" >&2; exit 1; }
echo "$PAKKET"
