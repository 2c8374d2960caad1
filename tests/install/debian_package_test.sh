#!/usr/bin/env bash
# Builds the Debian package with cpack and checks what it holds: the files of
# an installation under /usr, the control fields, library dependencies found
# in the binaries, a packed rte-konvert that runs, and no lintian errors or
# warnings.
set -euo pipefail
build=$1
work=$2
id=$3
version=$4
. "$(dirname "$0")/expected_files.sh"
failures=0
fail() { echo "FEHLER: $*" >&2; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
deb=$work/routenkonverter_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work" >&2; echo "FEHLER: $deb fehlt" >&2; exit 1; }

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort)
diff <(expected_files "$id") <(echo "$files") || fail "Paketinhalt weicht ab (< erwartet, > im Paket)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = routenkonverter ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ -n "$(field Maintainer)" ] || fail "Maintainer fehlt"
# Output taken whole before grep: grep -q may stop reading early, and
# pipefail would count the writer's SIGPIPE as a failure.
[[ $(field Description) == *rte-konvert* ]] || fail "Beschreibung nennt rte-konvert nicht"
depends=$(field Depends)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqscintilla2-qt6-15 qt6-qpa-plugins; do
  grep -qxF "$package" <<<"$names" || fail "Depends ohne $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
got=$("$work/root/usr/bin/rte-konvert" --version)
[ "$got" = "rte-konvert $version" ] || fail "rte-konvert --version aus dem Paket: $got"
[[ $(file "$work/root/usr/bin/routenkonverter") == *", stripped"* ]] || fail "routenkonverter ist nicht gestrippt"

if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  fail "lintian meldet Fehler oder Warnungen:"$'\n'"$(grep -v 'root privileges' <<<"$report")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "Debian-Paket $(basename "$deb") vollständig; Depends: $depends"
