#!/usr/bin/env bash
# Checks a test installation: exactly the expected files, icons of the size
# their folder names, and desktop entry, metainfo and MIME package valid, with
# a short German menu name and the window's class and title where they belong.
set -euo pipefail
prefix=$1
id=$2
mime_type=$3
source_dir=$4
share=$prefix/share
. "$(dirname "$0")/expected_files.sh"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# The window's title, which Qt also makes its class from.
title="Velko4 to Velko4.2 Routenkonverter"

# The caches built after installing are not installed files.
actual=$(cd "$prefix" && {
  find . -path ./share/mime -prune -o -type f ! -name mimeinfo.cache -print | sed 's|^\./||'
  find share/mime/packages -type f
} | LC_ALL=C sort)
if ! diff <(expected_files "$id" "$source_dir/build-web/routenkonverter.html") <(echo "$actual"); then
  fail "installed files differ (< expected, > installed)"
fi

for s in $ICON_SIZES; do
  png=$share/icons/hicolor/${s}x${s}/apps/routenkonverter.png
  [ -f "$png" ] || continue
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  width=$(( (w0 << 24) | (w1 << 16) | (w2 << 8) | w3 ))
  height=$(( (h0 << 24) | (h1 << 16) | (h2 << 8) | h3 ))
  [ "$width" -eq "$s" ] && [ "$height" -eq "$s" ] || fail "$png is ${width}x${height}"
done

desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || { appstreamcli validate --no-net "$metainfo" >&2 || true; fail "appstreamcli: $metainfo"; }
xmllint --noout "$share/mime/packages/$id.xml" || fail "the MIME package is no valid XML"
for page in "$share"/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man $page ended with an error"
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
done

# A file manager built on GLib opens route files with the entry.
handlers=$(PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$share:/usr/share XDG_DATA_HOME=$prefix/no-user-data \
  XDG_CONFIG_HOME=$prefix/no-user-config LC_ALL=C.UTF-8 gio mime "$mime_type")
default=${handlers%%$'\n'*}
[[ $default == *": $id.desktop" ]] || fail "default program for $mime_type: $default"

entry() { sed -n "s/^$1=//p" "$desktop"; }
xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
checks=(
  "Name in the desktop entry|$(entry Name)|Routenkonverter"
  "GenericName in the desktop entry|$(entry GenericName)|Umwandler für Velko-Routendateien"
  "Comment in the desktop entry|$(entry Comment)|Routendateien von Velko 4.0/4.1 in das Format von Velko 4.2 umwandeln"
  "Keywords in the desktop entry|$(entry Keywords)|Velko;Route;Routendatei;rte;Navigation;umwandeln;Konverter;"
  "StartupWMClass in the desktop entry|$(entry StartupWMClass)|$title"
  "Exec in the desktop entry|$(entry Exec)|routenkonverter %F"
  "MimeType in the desktop entry|$(entry MimeType)|$mime_type;"
  "Icon in the desktop entry|$(entry Icon)|routenkonverter"
  "name in the metainfo|$(xpath 'string(/component/name)')|$title"
  "id in the metainfo|$(xpath 'string(/component/id)')|$id"
  "binaries in the metainfo|$(xpath '/component/provides/binary/text()' | tr '\n' ' ')|routenkonverter rte-konvert "
  "German description|$(xpath 'string(/component/description/p[1])' | grep -o 'Routenpunkt 15 Felder statt 13')|Routenpunkt 15 Felder statt 13"
  "where rte-konvert writes other bytes than the window|$(xpath 'string(/component/description/p[2])' | tr -s ' \n' '  ' | grep -o 'schon im Format von Velko 4.2 ist, übernimmt es unverändert')|schon im Format von Velko 4.2 ist, übernimmt es unverändert"
  "web and mail addresses in the metainfo (the project has none)|$({ grep -Eo '(https?|ftp)://[^<\" ]*|[[:alnum:]._%+-]+@[[:alnum:].-]+\.[[:alpha:]]+' "$metainfo" || true; } | tr '\n' ' ')|"
)
for c in "${checks[@]}"; do
  IFS='|' read -r what got want <<<"$c"
  [ "$got" = "$want" ] || fail "$what: \"$got\", expected \"$want\""
done

[ -f "$source_dir/docs/fenster.png" ] || fail "docs/fenster.png missing in the source tree"

[ "$failures" -eq 0 ] || exit 1
echo "Installation complete and valid."
