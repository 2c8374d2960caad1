#!/usr/bin/env bash
# Starts the real program on an X server and uses the keyboard only:
# Ctrl+O, a path, Enter, Ctrl+S, a target, Enter, then Datei > Beenden;
# then the same with a relative path that has a folder in it.
set -euo pipefail
app=$(readlink -f "$1")
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
run_in_xvfb "$0" "$@"

start_with_tour

# Ctrl+O, the name typed, Return (with "list": once the completion list for
# the typed name is shown); waits until the window names the file.
open_by_dialog() {
  local typed=$1 name=$2 list=${3:-}
  focus "Routenkonverter Velko"
  xdotool key --clearmodifiers ctrl+o
  focus "Velko4 Routendatei"
  xdotool type --delay 20 "$typed"
  if [ -n "$list" ]; then popup_shown; fi
  accept_dialog "Velko4 Routendatei"
  wait_for shown "^Routenkonverter Velko.4 zu Velko.4.2 $name\$" && return 0
  echo "never opened: $typed" >&2
  return 1
}

"$app" &
pid=$!

open_by_dialog "$work/Tour.rte" Tour.rte
save_as "$work/Ergebnis.txt" "$work/Ergebnis.rte"
quit_by_menu

ended "$pid"
if [ -e "$work/Ergebnis.txt" ]; then
  echo "Ergebnis.txt must not be written" >&2
  exit 1
fi
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"

# A path typed relative to the dialog's folder, with a folder in it, opens
# that file; typing shows the completion list, still open at Return.
mkdir "$work/Nurlesen"
cp "$fixtures/tour.rte" "$work/Nurlesen/Tour2.rte"
rm "$work/Ergebnis.rte"
(cd "$work" && exec "$app") &
pid=$!
open_by_dialog "Nurlesen/Tour2.rte" Tour2.rte list
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu
ended "$pid"
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"
echo "End to end: the saved bytes match."
