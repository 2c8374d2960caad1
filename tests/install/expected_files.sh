# Prints the files an installation holds, relative to its prefix, sorted.
# Usage: expected_files APPLICATION_ID
expected_files() {
  local id=$1 s
  {
    printf '%s\n' bin/routenkonverter bin/rte-konvert \
      "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
      "share/mime/packages/$id.xml" share/man/man1/rte-konvert.1.gz \
      share/man/man1/routenkonverter.1.gz \
      share/doc/routenkonverter/copyright share/doc/routenkonverter/changelog.gz \
      share/icons/hicolor/scalable/apps/routenkonverter.svg
    for s in $ICON_SIZES; do echo "share/icons/hicolor/${s}x${s}/apps/routenkonverter.png"; done
  } | LC_ALL=C sort
}
ICON_SIZES="16 22 24 32 48 64 128 256"
