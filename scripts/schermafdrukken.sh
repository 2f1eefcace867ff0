#!/usr/bin/env bash
# Makes the pictures of the user guide again from the program's own screens, into
# resources/Data/Lendix-afbeeldingen (commit them with the screen that changed). Headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target schermafdrukken
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build/tools/bin/schermafdrukken resources/Data/Lendix-afbeeldingen
# The build copies them into the program folder.
cmake -S . -B build >/dev/null
cmake --build build --target helpbestanden
