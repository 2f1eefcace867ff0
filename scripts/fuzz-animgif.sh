#!/usr/bin/env bash
# Builds the libFuzzer target of the animated-GIF splitter with clang (AddressSanitizer and UBSan)
# in build-fuzz/ and runs it. Not part of the normal build or CI.
#   scripts/fuzz-animgif.sh [seconds]     default 600; the corpus stays in build-fuzz/corpus
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDEN=${1:-600}
command -v clang++ >/dev/null || { echo "clang++ ontbreekt: apt-get install clang" >&2; exit 1; }

mkdir -p build-fuzz/corpus build-fuzz/moc
# The splitter alone, with Qt for reading the frames; moc for the player's signals.
MOC=$(pkg-config --variable=libexecdir Qt6Core)/moc
"$MOC" src/core/imaging/animgif.h -o build-fuzz/moc/moc_animgif.cpp
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I src/core $(pkg-config --cflags Qt6Gui) \
  tests/fuzz/fuzz_animgif.cpp src/core/imaging/animgif.cpp build-fuzz/moc/moc_animgif.cpp \
  $(pkg-config --libs Qt6Gui) -o build-fuzz/fuzz_animgif

# Seeds: every GIF in the repository (the shipped animation among them), and a 1x1 animation of one
# and of two frames written out here.
find resources tests -name '*.gif' -exec cp {} build-fuzz/corpus/ \; 2>/dev/null || true
KOP='GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00'
FRAME='\x21\xf9\x04\x05\x0a\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00'
printf "$KOP$FRAME;" >build-fuzz/corpus/een-frame.gif
FRAME2='\x21\xf9\x04\x09\xb0\x0c\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00'
printf "$KOP$FRAME$FRAME2;" >build-fuzz/corpus/twee-frames.gif
printf 'merk="\\x00\\x21\\xF9"\nkop="GIF89a"\nbeeld="\\x2C"\nslot="\\x00\\x3B"\n' >build-fuzz/gif.dict

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-fuzz
./fuzz_animgif -max_total_time="$SECONDEN" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -dict=gif.dict corpus
