#!/usr/bin/env bash
# Builds the libFuzzer target of the criteria of filters and searches with clang (AddressSanitizer and
# UBSan) in build-fuzz/criterium/ and runs it. Not part of the normal build or CI.
#   scripts/fuzz-criterium.sh [seconds]     default 600; the corpus stays in build-fuzz/criterium/corpus
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDEN=${1:-600}
command -v clang++ >/dev/null || { echo "clang++ ontbreekt: apt-get install clang" >&2; exit 1; }

UIT=build-fuzz/criterium
mkdir -p "$UIT/corpus"
# The reader with the rows it tests and the conversions it reads values with; Qt Core only.
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I src/core $(pkg-config --cflags Qt6Core) \
  tests/fuzz/fuzz_criterium.cpp src/core/data/criterium.cpp src/core/data/rijen.cpp src/core/data/omzetten.cpp \
  $(pkg-config --libs Qt6Core) -o "$UIT/fuzz_criterium"

# Seeds: criteria of every form the screens and the tests use, AND and OR among them.
i=0
while IFS= read -r c; do
  i=$((i + 1))
  printf '%s' "$c" >"$UIT/corpus/zaad-$i"
done <<'ZADEN'
[Titel] like *kat*
[Titel] like *één*
[Uitgeleend] like False
Aantal like 3
InvoerDatum like #01/01/2006#
InvoerDatum like #2006-01-01#
[Prijs] > 0
Nummer = 'AAAA-0003'
Nummer = 'O''Brien'
Prijs = 12,5
Prijs <> 0
[Prijs]<=9
[Uitgeleend] < 0
Titel LIKE KAT*
[Titel] like %kat
[Titel] like *
[Prijs] > 0 AND [Uitgeleend] like 0 AND Aantal = 3
[Titel] like *de kat and* OR Aantal = 3
Nummer = 'x OR Aantal = 3'
[Prijs] > 10 AND Aantal = 3 OR [Titel] like Tijdschrift
ZADEN
printf 'like="like"\nen=" AND "\nof=" or "\nhaak="["\nsluit="]"\ndatum="#"\naanhaling="\x27"\nster="*"\nprocent="%%"\nongelijk="<>"\nkleiner="<="\ngroter=">="\nk1="Titel"\nk2="Aantal"\nk3="Prijs"\nk4="InvoerDatum"\nk5="Uitgeleend"\nk6="Foto"\nk7="Nummer"\nwaar="Waar"\nfalse="False"\ndag="31/12/1999"\n' >"$UIT/criterium.dict"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$UIT"
./fuzz_criterium -max_total_time="$SECONDEN" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -dict=criterium.dict corpus
