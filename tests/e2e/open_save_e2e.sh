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

"$app" &
pid=$!

focus "Routenkonverter Velko"
xdotool key --clearmodifiers ctrl+o
focus "Velko4 Routendatei"
xdotool type --delay 20 "$work/Tour.rte"
xdotool key Return
focus "Routenkonverter Velko.4 zu Velko.4.2 Tour.rte"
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
focus "Routenkonverter Velko"
xdotool key --clearmodifiers ctrl+o
focus "Velko4 Routendatei"
xdotool type --delay 20 "Nurlesen/Tour2.rte"
popup_shown
xdotool key Return
focus "Routenkonverter Velko.4 zu Velko.4.2 Tour2.rte"
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu
ended "$pid"
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"
echo "End to end: the saved bytes match."
