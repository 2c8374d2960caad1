#!/usr/bin/env bash
# Converts two route files at once in the real program on an X server, by
# the keyboard only: Ctrl+Shift+O, Alt+H, both names typed into the file
# dialog, Enter, Alt+Z, a target folder typed, Alt+U. Both files appear in
# the new folder with the bytes a single conversion saves.
set -euo pipefail
app=$1
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
run_in_xvfb "$0" "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/Alt"
cp "$fixtures/tour.rte" "$work/Alt/Tour1.rte"
cp "$fixtures/tour.rte" "$work/Alt/Tour2.rte"
target="$work/Neu 4.2"

# In the open dialog: Alt+Z, the target folder typed, Alt+U; waits for both
# files, then Escape closes the dialog (while its run is still ending,
# Escape only ends the run: then once more).
convert_listed_into() {
  xdotool key --clearmodifiers alt+z
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key --clearmodifiers alt+u
  wait_for both_written "$1"
  local _
  for _ in 1 2 3; do
    xdotool key Escape
    gone "Mehrere Dateien umwandeln" 30 2>/dev/null && return 0
  done
  gone "Mehrere Dateien umwandeln"
}

both_written() { [ -s "$1/Tour2.rte" ] && [ -s "$1/Tour1.rte" ]; }

expect_converted_in() {
  for name in Tour1.rte Tour2.rte; do
    cmp "$1/$name" "$fixtures/tour.expected"
  done
}

"$app" &
pid=$!

focus "Routenkonverter Velko"
xdotool key --clearmodifiers ctrl+shift+o
focus "Mehrere Dateien umwandeln"
xdotool key --clearmodifiers alt+h
focus "Routendateien hinzufügen"
# Both names at once, each with its folder: a folder typed on its own and
# then the names would race with the dialog's completion list on a busy
# machine, which may take the Return meant for the folder.
xdotool type --delay 20 "\"$work/Alt/Tour1.rte\" \"$work/Alt/Tour2.rte\""
accept_dialog "Routendateien hinzufügen"
focus "Mehrere Dateien umwandeln"
convert_listed_into "$target"
quit_by_menu
ended "$pid"
expect_converted_in "$target"

# Started with several names, as a file manager opens a selection: they
# come into the dialog's list, relative ones counted from the start folder.
named="$work/Aus dem Aufruf"
(cd "$work/Alt" && exec "$app" Tour1.rte Tour2.rte) &
pid=$!
focus "Mehrere Dateien umwandeln"
convert_listed_into "$named"
focus "Routenkonverter Velko"
quit_by_menu
ended "$pid"
expect_converted_in "$named"

echo "End to end: two files converted at once, the bytes match; also when named at the start."
