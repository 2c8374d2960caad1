# The files each package holds and an installation of both holds, relative
# to the prefix, sorted.
# Usage: cli_files; window_files APPLICATION_ID [WEB_PAGE];
#        expected_files APPLICATION_ID [WEB_PAGE]
# WEB_PAGE: the page scripts/web.sh builds; installed only where it exists.
cli_files() {
  printf '%s\n' bin/rte-konvert share/man/man1/rte-konvert.1.gz \
    share/doc/rte-konvert/copyright share/doc/rte-konvert/changelog.gz | LC_ALL=C sort
}
window_files() {
  local id=$1 page=${2:-} s
  {
    [ -n "$page" ] && [ -f "$page" ] && echo share/routenkonverter/routenkonverter.html
    printf '%s\n' bin/routenkonverter \
      "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
      "share/mime/packages/$id.xml" share/man/man1/routenkonverter.1.gz \
      share/doc/routenkonverter/copyright share/doc/routenkonverter/changelog.gz \
      share/doc/routenkonverter/README.md share/doc/routenkonverter/docs/fenster.png \
      share/doc/routenkonverter/docs/fenster-extras.png share/doc/routenkonverter/docs/mehrere-dateien.png \
      share/icons/hicolor/scalable/apps/routenkonverter.svg
    for s in $ICON_SIZES; do echo "share/icons/hicolor/${s}x${s}/apps/routenkonverter.png"; done
  } | LC_ALL=C sort
}
expected_files() {
  { cli_files; window_files "$1" "${2:-}"; } | LC_ALL=C sort
}
ICON_SIZES="16 22 24 32 48 64 128 256"
