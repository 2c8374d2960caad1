#!/usr/bin/env bash
# Starts the real program on an X server and uses the keyboard only:
# Ctrl+O, a path, Enter, Ctrl+S, a target, Enter, then Datei > Beenden.
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
app=$1
fixtures=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=e2e_steps.sh
source "$fixtures/e2e_steps.sh"
run_in_xvfb "$0" "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixtures/tour.rte" "$work/Tour.rte"
export QT_QPA_PLATFORM=xcb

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
  echo "Ergebnis.txt darf nicht geschrieben werden" >&2
  exit 1
fi
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"
echo "Ende-zu-Ende: gespeicherte Bytes stimmen."
