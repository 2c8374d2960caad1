#!/usr/bin/env bash
# Starts the real program on an X server and uses the keyboard only:
# Ctrl+O, a path, Enter, Ctrl+S, a target, Enter, then Datei > Beenden.
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
app=$1
fixtures=$(cd "$(dirname "$0")" && pwd)

if [ -z "${E2E_IN_XVFB:-}" ]; then
  export E2E_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixtures/tour.rte" "$work/Tour.rte"
export QT_QPA_PLATFORM=xcb

"$app" &
pid=$!

step() { sleep 0.7; }
# Without a window manager nobody gives the window the keyboard: do it here.
focus() { xdotool search --sync --onlyvisible --name "$1" windowfocus --sync >/dev/null; step; }
focus "Routenkonverter Velko"
xdotool key --clearmodifiers ctrl+o
focus "Velko4 Routendatei"
xdotool type --delay 20 "$work/Tour.rte"
xdotool key Return
focus "Routenkonverter Velko.4 zu Velko.4.2 Tour.rte"
xdotool key --clearmodifiers ctrl+s
focus "Routendatei speichern"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$work/Ergebnis.txt"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/Ergebnis.rte" ] && break; sleep 0.2; done
focus "Routenkonverter Velko"
xdotool key --clearmodifiers alt+d
step
xdotool key b

status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "Programm endete mit Status $status" >&2
  exit 1
fi
if [ -e "$work/Ergebnis.txt" ]; then
  echo "Ergebnis.txt darf nicht geschrieben werden" >&2
  exit 1
fi
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"
echo "Ende-zu-Ende: gespeicherte Bytes stimmen."
