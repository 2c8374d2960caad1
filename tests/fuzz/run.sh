#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time, starting from
# the seed corpus in tests/fuzz/corpus/<target>/. New inputs go to
# build-fuzz/corpus/<target>/, a failing input to build-fuzz/artifacts/.
#
#   tests/fuzz/run.sh                  # every target 8 s (as ./test.sh does)
#   tests/fuzz/run.sh 1800 conversion  # one target half an hour
# RTE_FUZZ_OPTIONS adds libFuzzer options, e.g. "-max_len=16384 -use_value_profile=1".
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-8}
[ $# -gt 0 ] && shift
targets=("$@")
# Every target, as CMake finds them: a file NAME_fuzz.cpp beside this script.
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/tests/fuzz/*_fuzz.cpp; do
    name=${source##*/}
    targets+=("${name%_fuzz.cpp}")
  done
fi
build=${RTE_FUZZ_BUILD:-$root/build-fuzz}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_COMPILER=clang++ -DRTE_BUILD_FUZZ=ON \
  -DRTE_BUILD_GUI=OFF -DRTE_BUILD_TESTS=OFF -DRTE_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  >/dev/null
cmake --build "$build" -j "$(nproc)"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  seeds="$root/tests/fuzz/corpus/$target"
  work="$build/corpus/$target"
  log="$build/logs/$target.log"
  mkdir -p "$work" "$build/artifacts" "$build/logs"
  [ -d "$seeds" ] || { echo "no fuzz target: $target" >&2; exit 2; }
  # shellcheck disable=SC2086 # the options are words
  if "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$target-" ${RTE_FUZZ_OPTIONS:-} "$work" "$seeds" >"$log" 2>&1; then
    echo "Fuzz $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs in ${seconds} s, no failure"
  else
    tail -n 60 "$log" >&2
    echo "Fuzz $target: FAILED, input in $build/artifacts/ (log $log)" >&2
    exit 1
  fi
done
