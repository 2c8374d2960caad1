#!/usr/bin/env bash
# What run.sh builds is enough for `cmake --install` and the packages: every
# file an install rule takes from the build folder and the build makes is
# made by the target run.sh builds (scripts/build_steps.sh), not only by the
# whole build with its tests.
set -euo pipefail
source_dir=$1
build=$2
. "$source_dir/scripts/build_steps.sh"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

relative() { sed "s|^$build/||"; }
# Every file the target needs, made or read, relative to the build folder.
needed=$(ninja -C "$build" -t graph "$installable_target" | sed -n 's/.*label="\([^"]*\)".*/\1/p' | relative | LC_ALL=C sort -u)
# Every file the install scripts take from the build folder.
installed=$(find "$build" -name cmake_install.cmake -exec grep -hoE "\"$build/[^\"]+\"" {} + | tr -d '"' |
  grep -v -e '/cmake_install\.cmake$' -e 'CMAKE_INSTALL_MANIFEST' | relative | LC_ALL=C sort -u)

for file in cli/rte-konvert ui/routenkonverter man/rte-konvert.1.gz man/routenkonverter.1.gz; do
  grep -qxF "$file" <<<"$installed" || fail "no install rule takes $file"
done
while read -r file; do
  # Files made when the build is configured are there without building.
  ninja -C "$build" -t query "$build/$file" >/dev/null 2>&1 || ninja -C "$build" -t query "$file" >/dev/null 2>&1 ||
    continue
  grep -qxF "$file" <<<"$needed" || fail "$file is installed, but $installable_target does not build it"
done <<<"$installed"

[ "$failures" -eq 0 ] || exit 1
echo "$installable_target builds all $(wc -l <<<"$installed") files the installation takes from the build."
