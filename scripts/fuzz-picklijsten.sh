#!/usr/bin/env bash
# Builds the libFuzzer target of the pick-list reader with clang (AddressSanitizer and UBSan) in
# build-fuzz/picklijsten/ and runs it. Not part of the normal build or CI.
#   scripts/fuzz-picklijsten.sh [seconds]   default 600; the corpus stays in build-fuzz/picklijsten/corpus
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDEN=${1:-600}
command -v clang++ >/dev/null || { echo "clang++ ontbreekt: apt-get install clang" >&2; exit 1; }

UIT=build-fuzz/picklijsten
mkdir -p "$UIT/corpus"
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I src/core $(pkg-config --cflags Qt6Core) \
  tests/fuzz/fuzz_picklijsten.cpp src/core/catalogue/picklijsten.cpp \
  $(pkg-config --libs Qt6Core) -o "$UIT/fuzz_picklijsten"

# Seeds: the lists delivered with the program, and small lists in both code pages, with and without
# a byte order mark and a last line end.
cp resources/Data/*.txt "$UIT/corpus/"
printf 'Fran\xc3\xa7ais\r\nEngels\r\n' >"$UIT/corpus/utf8.txt"
printf '\xef\xbb\xbfA\r\nB' >"$UIT/corpus/bom.txt"
printf 'Caf\xe9\r\n\x80 5\r\n\x93OK\x94' >"$UIT/corpus/cp1252.txt"
printf ' - - -\r\n\r\n  \nx \r\n' >"$UIT/corpus/blanco.txt"
printf 'bom="\\xEF\\xBB\\xBF"\ncrlf="\\x0D\\x0A"\nlf="\\x0A"\ne2="\\xC3\\xA9"\ne3="\\xE2\\x82\\xAC"\ne4="\\xF0\\x9F\\x98\\x80"\nsurrogaat="\\xED\\xA0\\x80"\n' >"$UIT/lijst.dict"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$UIT"
./fuzz_picklijsten -max_total_time="$SECONDEN" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -dict=lijst.dict corpus
