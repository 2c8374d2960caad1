#!/usr/bin/env bash
# The real program on an X server, used with the keyboard only: a path typed
# relative to the open dialog's folder, with a folder in it, opens that file,
# also when Return is pressed while the completion list shows. A file named
# on the command line whose name is no UTF-8 opens byte for byte.
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
app=$(readlink -f "$1")
fixtures=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=e2e_steps.sh
source "$fixtures/e2e_steps.sh"
run_in_xvfb "$0" "$@"

work=$(mktemp -d)
pid=
# A failed step leaves no window behind to keep the X server up.
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/Nurlesen"
cp "$fixtures/tour.rte" "$work/Nurlesen/Tour2.rte"
cp "$fixtures/tour.rte" "$work/Tour"$'\xe4'".rte"
export QT_QPA_PLATFORM=xcb

# Typing shows the completion list, which is still open at Return.
(cd "$work" && exec "$app") &
pid=$!
focus "Routenkonverter Velko"
xdotool key --clearmodifiers ctrl+o
focus "Velko4 Routendatei"
xdotool type --delay 20 "Nurlesen/Tour2.rte"
step
xdotool key Return
focus "Routenkonverter Velko.4 zu Velko.4.2 Tour2.rte"
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu
ended "$pid"
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"

# The caption shows the byte that is no UTF-8 as \xe4.
rm -f "$work/Ergebnis.rte"
(cd "$work" && exec "$app" "Tour"$'\xe4'".rte") &
pid=$!
focus 'Routenkonverter Velko.4 zu Velko.4.2 Tour\\xe4.rte'
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu
ended "$pid"
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"
echo "Ende-zu-Ende: getippter Pfad mit Ordner und Name aus Bytes geöffnet."
