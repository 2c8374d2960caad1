#!/usr/bin/env bash
# Starts the installed program the way a file manager does on a double click:
# the desktop entry's Exec line with %f replaced by the file. The file must be
# open and converted (the caption names it, Ctrl+S saves the converted bytes),
# and the program ends with status 0.
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
prefix=$1
desktop=$2
fixtures=$(cd "$(dirname "$0")" && pwd)

if [ -z "${E2E_IN_XVFB:-}" ]; then
  export E2E_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/Touren 2009"
route="$work/Touren 2009/Tour 1.rte"
cp "$fixtures/tour.rte" "$route"
export QT_QPA_PLATFORM=xcb HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_DIRS=$prefix/share:/usr/share
export PATH=$prefix/bin:$PATH

# The entry's Exec line split into its arguments; %f is one argument, the file.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -ra command <<<"$exec_line"
args=()
for word in "${command[@]}"; do
  case $word in
    %f) args+=("$route") ;;
    %*) ;;
    *) args+=("$word") ;;
  esac
done
[ "$(command -v "${args[0]}")" = "$prefix/bin/routenkonverter" ] || { echo "Exec startet nicht das installierte Programm: ${args[0]}" >&2; exit 1; }

"${args[@]}" &
pid=$!

step() { sleep 0.7; }
focus() { xdotool search --sync --onlyvisible --name "$1" windowfocus --sync >/dev/null; step; }
focus "Routenkonverter Velko.4 zu Velko.4.2 Tour 1.rte"
xdotool key --clearmodifiers ctrl+s
focus "Routendatei speichern"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$work/Ergebnis"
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
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"
echo "Ende-zu-Ende: aus dem Desktop-Eintrag gestartet, Datei geöffnet und umgewandelt."
