#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build, then the browser's core and page, once with AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short fuzz run of the conversion core.
set -euo pipefail
cd "$(dirname "$0")"

# With what the browser's core and page need, so that their comparison
# runs among the tests; one apt-get run for all of it.
./scripts/setup.sh --web

. scripts/build_steps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

# The build run.sh makes, with the tests and benchmarks.
configure_build
build_targets
ctest --test-dir "$build_folder" -j "$jobs" --timeout 600 -E '^web_page_in_browser$'

# The browser's core and page (scripts/web.sh writes build-web/): the core
# against the native build, the same bytes and texts; the page driven in
# headless chromium and firefox-esr.
./scripts/web.sh
node tests/web/web_sameness.mjs build-web/rte-core.mjs "$build_folder/tests/native_results" .
node tests/web/browser_check.mjs build-web/rte-core.mjs .
tests/web/page_in_browser_test.sh "$PWD"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRTE_BUILD_BENCH=OFF "${compiler_launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --timeout 900 -E '^web_page_in_browser$'

# Every fuzz target for a few seconds against its reference (clang, libFuzzer).
tests/fuzz/run.sh 8

echo "Alle Tests bestanden."
