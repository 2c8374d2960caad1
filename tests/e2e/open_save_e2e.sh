#!/usr/bin/env bash
# Starts the real program on an X server and uses the keyboard only:
# Ctrl+O, a path, Enter, Ctrl+S, a target, Enter, then Datei > Beenden;
# then the same with a relative path that has a folder in it.
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
app=$(readlink -f "$1")
fixtures=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=e2e_steps.sh
source "$fixtures/e2e_steps.sh"
run_in_xvfb "$0" "$@"

start_with_tour

# Ctrl+O, the name typed, Return (with "list": once the completion list for
# the typed name is shown, which stays open at Return). On a
# busy machine that list may complete the name while it is typed
# ("Tour.rte.rte"): the error box about that file is closed and Open tried
# again, until the window names the file.
open_by_dialog() {
  local typed=$1 name=$2 list=${3:-} _
  for _ in 1 2 3; do
    focus "Routenkonverter Velko"
    xdotool key --clearmodifiers ctrl+o
    focus "Velko4 Routendatei"
    xdotool type --delay 20 "$typed"
    if [ -n "$list" ]; then popup_shown; fi
    accept_dialog "Velko4 Routendatei"
    wait_for shown "^Routenkonverter Velko.4 zu Velko.4.2 $name\$" && return 0
    if message_box_shown; then
      focus "^Velko4 to Velko4.2 Routenkonverter\$"
      xdotool key Return
    fi
  done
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
