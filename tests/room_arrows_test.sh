#!/usr/bin/env bash
# Each folder of the program includes only from itself and the folders
# below it: no arrow back, no circle.
set -euo pipefail
cd "$1"

# A folder and the folders it may include from.
declare -A below=(
  [text]=""
  [conversion]="text"
  [files]="text"
  [batch]="text conversion files"
  [l10n]=""
  [ui/dialogs]="text conversion files batch l10n"
  [ui/panes]="text conversion files batch l10n"
  [ui/batch]="text conversion files batch l10n ui/dialogs ui/panes"
  [ui]="text conversion files batch l10n ui/dialogs ui/panes ui/batch"
  [cli]="text conversion files batch l10n"
  [web/core]="text conversion batch"
)

failed=0
for room in "${!below[@]}"; do
  for file in "$room"/*.h "$room"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r included; do
      target=${included%/*}
      [ "$target" = "$room" ] && continue
      [[ " ${below[$room]} " == *" $target "* ]] && continue
      echo "$file includes $included: $room may not depend on $target" >&2
      failed=1
    done < <(sed -n 's/^#include "\([^"]*\/[^"]*\)".*/\1/p' "$file")
  done
done
exit "$failed"
