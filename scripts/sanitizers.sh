#!/usr/bin/env bash
# Builds the tests a second time with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer in build-san/, and runs them all there, headless. Any report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh libasan8 libubsan1

# Test functions that stop on a report from code outside this run's reach, as "executable:function",
# each with where the report comes from. They run everywhere else; here the rest of their
# executable runs without them. Empty when there are none.
BEKEND=()

VLAGGEN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
source scripts/compilercache.sh
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$VLAGGEN" ${CACHE_VLAGGEN[@]+"${CACHE_VLAGGEN[@]}"} >/dev/null
cmake --build build-san -j"$(nproc)" --target testen

source scripts/testserver.sh
export QT_QPA_PLATFORM=offscreen
# A report ends the program with 86, which no test expects from lendix-tool.
# intercept_tls_get_addr=0: this compiler's runtime misreads glibc's dynamic TLS blocks of the plugins
# Qt loads, and its leak check then crashes at exit ("Tracer caught signal 11", a DTLS range starting
# near address 0) depending on how the heap happens to be laid out. The heap is still checked for
# leaks; only those blocks are no longer scanned for pointers into it.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:exitcode=86:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=86"

declare -A zonder=() # executable -> the functions it runs without
for b in ${BEKEND[@]+"${BEKEND[@]}"}; do
  zonder[${b%%:*}]+=" ${b#*:} "
done
for exe in ${zonder[@]+"${!zonder[@]}"}; do
  functies=()
  for f in $(LC_ALL=C.UTF-8 "build-san/tests/bin/$exe" -functions | sed 's/()$//'); do
    [[ ${zonder[$exe]} == *" $f "* ]] || functies+=("$f")
  done
  echo "== $exe onder de sanitizers, zonder:${zonder[$exe]}"
  (cd build-san/tests && LC_ALL=C.UTF-8 "bin/$exe" "${functies[@]}")
done

UITSLUITEN=()
if ((${#zonder[@]})); then
  UITSLUITEN=(-E "^($(IFS='|'; echo "${!zonder[*]}"))\$")
fi
ctest --test-dir build-san --output-on-failure -j2 ${UITSLUITEN[@]+"${UITSLUITEN[@]}"}
