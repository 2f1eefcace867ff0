# Sourced by the test scripts: starts a throwaway PostgreSQL server for the tests that need one and
# stops it, removing all it stored, when the sourcing script ends, also when a test failed. It
# listens only on a Unix socket in its own temporary folder (no TCP), and LENDIX_TEST_PG tells the
# tests how to reach it. The server refuses to run as root: then it runs as the system user
# lendix-pgtest, made here when missing (CI runs as root from a clean clone).
PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$PG_BIN" ] || [ ! -x "$PG_BIN/initdb" ]; then
  echo "Geen PostgreSQL-server gevonden onder /usr/lib/postgresql (pakket postgresql)." >&2
  exit 1
fi
PG_MAP=$(mktemp -d "${TMPDIR:-/tmp}/lendix-pg.XXXXXX")
PG_ALS=()
if [ "$(id -u)" -eq 0 ]; then
  id -u lendix-pgtest >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin lendix-pgtest
  chown lendix-pgtest "$PG_MAP"
  PG_ALS=(runuser -u lendix-pgtest --)
fi

stop_testserver() {
  "${PG_ALS[@]}" "$PG_BIN/pg_ctl" stop -D "$PG_MAP/data" -m immediate >/dev/null 2>&1 || true
  rm -rf "$PG_MAP"
}
trap stop_testserver EXIT

# No durability needed: the server and its data live only as long as this run.
"${PG_ALS[@]}" "$PG_BIN/initdb" -D "$PG_MAP/data" -U lendix --auth=trust -E UTF8 --locale=C.UTF-8 \
  --no-sync >"$PG_MAP/initdb.log" 2>&1 || { cat "$PG_MAP/initdb.log" >&2; exit 1; }
# One user must give a password (the tests of asking for it make that user); every other is trusted.
"${PG_ALS[@]}" sed -i '1i local all lendix_wachtwoord scram-sha-256' "$PG_MAP/data/pg_hba.conf"
"${PG_ALS[@]}" "$PG_BIN/pg_ctl" start -w -D "$PG_MAP/data" -l "$PG_MAP/server.log" \
  -o "-c listen_addresses='' -c unix_socket_directories='$PG_MAP' -c fsync=off" >/dev/null ||
  { cat "$PG_MAP/server.log" >&2; exit 1; }
export LENDIX_TEST_PG="host=$PG_MAP dbname=postgres user=lendix"
# psql, the tests' independent reader, of the same version as the server.
export PATH="$PG_BIN:$PATH"
echo "PostgreSQL voor de tests: $LENDIX_TEST_PG"
