#!/usr/bin/env bash
# Drags a route file from another program onto the real window on an X
# server: the window opens it converted, as a confirmed Open would.
set -euo pipefail
app=$1
source_app=$2
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
run_in_xvfb "$0" "$@"

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$fixtures/tour.rte" "$work/Tour.rte"


"$app" &
pid=$!
pids+=("$pid")
window=$(xdotool search --sync --onlyvisible --name "Routenkonverter Velko")
"$source_app" "$work/Tour.rte" >"$work/drag.log" &
pids+=($!)
source_window=$(xdotool search --sync --onlyvisible --name "Ziehquelle")

# Press in the source, move over the window's upper pane in small steps,
# release once the window has accepted the files.
accepted() { [[ $(<"$work/drag.log") == *angenommen* ]]; }
xdotool mousemove --window "$source_window" 100 100
xdotool mousedown 1
for x in 80 60 40 20; do xdotool mousemove_relative -- -$x 0; done
xdotool mousemove --window "$window" 300 150
xdotool mousemove --window "$window" 310 160
wait_for accepted || { echo "the window did not accept the dragged file" >&2; exit 1; }
xdotool mouseup 1

focus "Routenkonverter Velko.4 zu Velko.4.2 Tour.rte"
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu

ended "$pid"
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"
echo "End to end: dropped file opened, converted and saved."
