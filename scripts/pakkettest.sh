#!/usr/bin/env bash
# Installs the package as a school's IT person would, and uses it as a user without any rights on
# /usr: the user's own library appears in their home, the program starts to its password window,
# the installed guide is there, and removing the package leaves the user's folder alone. Needs root
# (apt-get, a throwaway user); removes the package and the user again at the end.
#   scripts/pakkettest.sh [BOUWMAP]   the package is built there first (scripts/pakket.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "pakkettest.sh moet als root lopen (apt-get, een proefgebruiker)" >&2; exit 1; }
bash scripts/deps.sh sqlite3
PAKKET=$(bash scripts/pakket.sh "${1:-build-pakket}" | tail -1)
if dpkg-query -W -f='${Status}' lendix 2>/dev/null | grep -q "install ok installed"; then
  echo "lendix is al geïnstalleerd op deze computer; de test laat het met rust" >&2
  exit 1
fi

GEBRUIKER=lendixproef$$
THUIS=$(mktemp -d /tmp/lendix-thuis.XXXXXX)
opruimen() {
  # Every process of the trial user first: userdel refuses a user who still runs something.
  pkill -KILL -u "$GEBRUIKER" >/dev/null 2>&1 || true
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq lendix >/dev/null 2>&1 || true
  userdel "$GEBRUIKER" >/dev/null 2>&1 || true
  rm -rf "$THUIS"
}
trap opruimen EXIT
fout() { echo "FOUT: $*" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$PAKKET" >/dev/null
useradd --home-dir "$THUIS" --no-create-home --shell /bin/sh "$GEBRUIKER"
chown "$GEBRUIKER" "$THUIS"
als() { runuser -u "$GEBRUIKER" -- env -i HOME="$THUIS" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 "$@"; }

[ -x /usr/bin/lendix ] && [ -x /usr/bin/lendix-tool ] || fout "de programma's staan niet in /usr/bin"
desktop-file-validate /usr/share/applications/be.lendix.Lendix.desktop || fout "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/be.lendix.Lendix.metainfo.xml >/dev/null || fout "appstreamcli"

als lendix-tool init >/dev/null || fout "lendix-tool init als gebruiker"
als lendix-tool demo >/dev/null || fout "lendix-tool demo als gebruiker"
EIGEN="$THUIS/.local/share/Lendix"
[ -f "$EIGEN/Data/Lendix.mdb" ] || fout "geen bibliotheek in $EIGEN/Data"
aantal=$(sqlite3 -readonly "$EIGEN/Data/Lendix.mdb" "SELECT count(*) FROM tblBoeken" 2>/dev/null || echo 0)
((aantal > 0)) || fout "de voorbeeldgegevens staan niet in de bibliotheek van de gebruiker"
# The guide the Help tab opens: the installed one, copied into the user's folder.
cmp -s /usr/share/lendix/Data/Lendix.html "$EIGEN/Data/Lendix.html" || fout "de handleiding ontbreekt bij de gebruiker"
als lendix-tool controle >/dev/null || fout "lendix-tool controle op de bibliotheek van de gebruiker"

# The program itself, offscreen: it must reach the password window and wait there.
als env QT_QPA_PLATFORM=offscreen lendix >"$THUIS/lendix.log" 2>&1 &
PID=$!
sleep 4
kill -0 "$PID" 2>/dev/null || { cat "$THUIS/lendix.log" >&2; fout "lendix stopte voor het wachtwoordvenster"; }
# runuser does not pass a signal on to the program it started: end the user's processes themselves.
pkill -TERM -u "$GEBRUIKER" || true
wait "$PID" 2>/dev/null || true
for _ in 1 2 3 4 5; do pgrep -u "$GEBRUIKER" >/dev/null || break; sleep 1; done
pgrep -u "$GEBRUIKER" >/dev/null && fout "lendix stopte niet"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq lendix >/dev/null
[ ! -e /usr/bin/lendix ] || fout "lendix bleef na het verwijderen"
[ -f "$EIGEN/Data/Lendix.mdb" ] || fout "het verwijderen nam de bibliotheek van de gebruiker mee"
echo "Pakkettest geslaagd: $PAKKET"
