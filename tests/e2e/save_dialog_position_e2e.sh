#!/usr/bin/env bash
# The save dialog under a window manager that frames its windows: answered
# "Nein" in the overwrite question five times, it comes back each time where
# it was, not a title bar's height lower.
set -euo pipefail
app=$1
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
need_window_manager
run_in_xvfb "$0" "$@"

start_with_tour
export HOME=$work XDG_CONFIG_HOME=$work/config
start_window_manager

"$app" "$work/Tour.rte" &
pid=$!

# The window manager gives the keyboard to a window it was asked to activate.
activate() { xdotool search --sync --onlyvisible --name "$1" windowactivate --sync >/dev/null; }
# Return in the save dialog until the overwrite question shows.
ask_to_replace() {
  return_until message_box_shown && return 0
  echo "no overwrite question" >&2
  return 1
}
# Where the dialog's contents are on the screen.
dialog_position() {
  local window
  window=$(xdotool search --onlyvisible --name "Routendatei speichern" | sed -n 1p)
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x "," y }'
}

activate "Routenkonverter Velko.4 zu Velko.4.2 Tour.rte"
xdotool key --clearmodifiers ctrl+s
positions=()
for _ in 1 2 3 4 5 6; do
  activate "Routendatei speichern"
  positions+=("$(dialog_position)")
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "Tour"
  ask_to_replace
  activate "Velko4 to Velko4.2 Routenkonverter"
  xdotool key Return # "Nein", the default answer
done
activate "Routendatei speichern"
xdotool key Escape
activate "Routenkonverter Velko"
menu_quit
ended "$pid"

cmp "$work/Tour.rte" "$fixtures/tour.rte" || { echo "Tour.rte was overwritten although the answer was No" >&2; exit 1; }
# The program keeps no settings: Qt's file dialog left no history behind.
if [ -e "$work/config/QtProject.conf" ]; then
  echo "the file dialog's history was written to $work/config/QtProject.conf" >&2
  exit 1
fi
moved=$(printf '%s\n' "${positions[@]}" | sort -u | wc -l)
if [ "$moved" -ne 1 ]; then
  echo "the save dialog moved between its runs: ${positions[*]}" >&2
  exit 1
fi
echo "End to end: the save dialog stayed at ${positions[0]} over ${#positions[@]} runs."
