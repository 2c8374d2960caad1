#!/usr/bin/env bash
# Builds the Debian packages with cpack and checks what they hold:
# rte-konvert, the command line program, needing nothing beyond the C and C++
# run-time and QtCore; routenkonverter, the window with its desktop files,
# depending on rte-konvert of its version. For both: the files, the control
# fields, binaries built with the distribution's hardening, and no lintian
# errors, warnings or hardening tags.
set -euo pipefail
build=$1
work=$2
id=$3
version=$4
hardened=$5
web_page=${6:-}
if [ "$hardened" != 1 ]; then
  echo "SKIPPED: packages are built with the hardening flags, and this build has RTE_HARDENING off" >&2
  exit 77
fi
. "$(dirname "$0")/expected_files.sh"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
arch=$(dpkg --print-architecture)
cli_deb=$work/rte-konvert_${version}_$arch.deb
window_deb=$work/routenkonverter_${version}_$arch.deb
for deb in "$cli_deb" "$window_deb"; do
  [ -f "$deb" ] || { ls "$work" >&2; echo "FAILED: $deb is missing" >&2; exit 1; }
done

contents() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort; }
diff <(cli_files) <(contents "$cli_deb") || fail "rte-konvert holds other files (< expected, > packed)"
diff <(window_files "$id" "$web_page") <(contents "$window_deb") || fail "routenkonverter holds other files (< expected, > packed)"

field() { dpkg-deb -f "$1" "$2"; }
# The packages a package depends on, one a line, without versions.
depends_names() { sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$(field "$1" Depends)"; }
for deb in "$cli_deb" "$window_deb"; do
  name=$(basename "$deb" "_${version}_$arch.deb")
  [ "$(field "$deb" Package)" = "$name" ] || fail "Package of $deb: $(field "$deb" Package)"
  [ "$(field "$deb" Version)" = "$version" ] || fail "Version of $name: $(field "$deb" Version)"
  [ -n "$(field "$deb" Maintainer)" ] || fail "$name has no Maintainer"
  # Output taken whole before matching: grep -q may stop reading early, and
  # pipefail would count the writer's SIGPIPE as a failure.
  [[ $(field "$deb" Description) == *rte-konvert* ]] || fail "the description of $name does not name rte-konvert"
done

# A server installs rte-konvert without any GUI library.
cli_depends=$(depends_names "$cli_deb")
for package in libc6 libstdc++6 libqt6core6; do
  grep -qxF "$package" <<<"$cli_depends" || fail "rte-konvert does not depend on $package: $(field "$cli_deb" Depends)"
done
others=$(grep -vxE 'libc6|libgcc-s1|libstdc\+\+6|libqt6core6' <<<"$cli_depends" || true)
[ -z "$others" ] || fail "rte-konvert needs more than QtCore: $(field "$cli_deb" Depends)"

window_depends=$(depends_names "$window_deb")
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqscintilla2-qt6-15 qt6-qpa-plugins rte-konvert; do
  grep -qxF "$package" <<<"$window_depends" || fail "routenkonverter does not depend on $package: $(field "$window_deb" Depends)"
done
[[ ", $(field "$window_deb" Depends), " == *", rte-konvert (= $version), "* ]] ||
  fail "routenkonverter does not depend on rte-konvert of its version: $(field "$window_deb" Depends)"

dpkg-deb -x "$cli_deb" "$work/root"
dpkg-deb -x "$window_deb" "$work/root"
got=$("$work/root/usr/bin/rte-konvert" --version)
[ "$got" = "rte-konvert $version" ] || fail "rte-konvert --version from the package: $got"
for program in rte-konvert routenkonverter; do
  binary=$work/root/usr/bin/$program
  [[ $(file "$binary") == *", stripped"* ]] || fail "$program is not stripped"
  header=$(readelf --file-header "$binary")
  segments=$(readelf --program-headers "$binary")
  dynamic=$(readelf --dynamic "$binary")
  symbols=$(readelf --dyn-syms --wide "$binary")
  [[ $header == *"DYN (Position-Independent Executable file)"* ]] || fail "$program is not position-independent"
  [[ $segments == *GNU_RELRO* ]] || fail "$program has no read-only relocations (relro)"
  [[ $dynamic == *BIND_NOW* || $dynamic == *"Flags: NOW"* ]] || fail "$program does not bind at start-up (now)"
  [[ $symbols == *__stack_chk_fail* ]] || fail "$program has no stack protector"
done
for program in rte-konvert routenkonverter; do
  grep -qE ' __[a-z_]+_chk@' <<<"$(readelf --dyn-syms --wide "$work/root/usr/bin/$program" | grep -v __stack_chk_fail)" ||
    fail "$program calls no fortified function"
done

if ! report=$(lintian --fail-on error,warning "$cli_deb" "$window_deb" 2>&1); then
  fail "lintian reports errors or warnings:"$'\n'"$(grep -v 'root privileges' <<<"$report")"
fi
hardening=$(lintian --display-info --pedantic "$cli_deb" "$window_deb" 2>&1 | grep hardening- || true)
[ -z "$hardening" ] || fail "lintian reports missing hardening:"$'\n'"$hardening"

[ "$failures" -eq 0 ] || exit 1
echo "Debian packages complete: rte-konvert ($(field "$cli_deb" Depends)), routenkonverter ($(field "$window_deb" Depends))"
