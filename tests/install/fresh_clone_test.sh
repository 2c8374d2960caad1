#!/usr/bin/env bash
# As a new user on a fresh clone, without a display: ./run.sh --version and
# --help answer, after building both programs with their manual pages; right
# after that, `cmake --install build --prefix DIR` installs every file, and
# scripts/package.sh makes both packages from that build without building any
# test.
# The clone is the source tree's tracked files as they stand, so that what is
# not yet committed is tried too; the usual build's objects are reused
# through ccache where it is installed.
set -euo pipefail
source_dir=$1
work=$2
version=$3
id=$4
if ! tracked=$(git -C "$source_dir" ls-files -z 2>/dev/null | tr '\0' '\n') || [ -z "$tracked" ]; then
  echo "SKIPPED: $source_dir is no git checkout" >&2
  exit 77
fi
. "$(dirname "$0")/expected_files.sh"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

rm -rf "$work"
# A whole build of both programs: not left lying in the build folder.
trap 'rm -rf "$work"' EXIT
clone=$work/clone
mkdir -p "$clone"
# Files deleted from the tree, still tracked, are left out.
(cd "$source_dir" && while IFS= read -r file; do
  if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
done <<<"$tracked" | tar --null -T - -cf -) | tar -xf - -C "$clone"
cd "$clone"

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# ccache counts paths from the checkout it builds, found by
# scripts/build_steps.sh as the physical folder (pwd -P), in the usual build
# and in this clone alike: the objects of one are the other's. A base folder
# given here would be overridden there, and where it named the clone by
# another path (a link on the way) the two would not agree.
unset CCACHE_BASEDIR
log=$work/run.log
# What the set-up and the build say when a step fails.
show_log() { tail -n 40 "$log" >&2; }
got=$(./run.sh --version 2>"$log") || { show_log; fail "./run.sh --version ended with an error"; }
[ "$got" = "routenkonverter $version" ] || { show_log; fail "./run.sh --version printed \"$got\""; }
got=$(./run.sh --help 2>>"$log") || fail "./run.sh --help ended with an error"
[[ $got == *"routenkonverter [DATEI"* ]] || fail "./run.sh --help printed \"$got\""
got=$(build/cli/rte-konvert --version) || fail "build/cli/rte-konvert --version ended with an error"
[ "$got" = "rte-konvert $version" ] || fail "build/cli/rte-konvert --version printed \"$got\""
[ "$failures" -eq 0 ] || exit 1

# Left to build after run.sh: the tests and benchmarks, no installed file.
left_to_build() { ninja -C build -n | grep -c '^\[' || true; }
left=$(left_to_build)
[ "$left" -gt 0 ] || fail "run.sh built the tests too"

prefix=$work/prefix
cmake --install build --prefix "$prefix" >"$log" 2>&1 || { show_log; fail "cmake --install ended with an error"; }
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
diff <(expected_files "$id") <(echo "$installed") || fail "installed files differ (< expected, > installed)"

scripts/package.sh >"$log" 2>&1 || { show_log; fail "scripts/package.sh ended with an error"; }
arch=$(dpkg --print-architecture)
for package in rte-konvert routenkonverter; do
  [ -f "build/paket/${package}_${version}_$arch.deb" ] || fail "scripts/package.sh made no package $package"
done
[ "$(left_to_build)" = "$left" ] || fail "scripts/package.sh built more than run.sh: $left steps were left, now $(left_to_build)"

[ "$failures" -eq 0 ] || exit 1
echo "Fresh clone: run.sh answered without a display, cmake --install and scripts/package.sh followed at once."
