#!/usr/bin/env bash
# Starts the real program on an X server with a file named on its command
# line: it opens converted at once and saves with Ctrl+S, also when its name
# is no UTF-8. A save past a file size limit and a missing file show the
# error box over the window. Nothing lands in the user's configuration.
set -euo pipefail
app=$(readlink -f "$1")
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
run_in_xvfb "$0" "$@"

start_with_tour
# The program keeps no settings: its dialogs leave the user's configuration empty.
mkdir "$work/config"
export XDG_CONFIG_HOME="$work/config"


# A relative name counts from the folder the program was started in.
(cd "$work" && exec "$app" Tour.rte) &
pid=$!
focus "Routenkonverter Velko.4 zu Velko.4.2 Tour.rte"
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu
ended "$pid"
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"

# A name that is no UTF-8 opens byte for byte; the caption shows the byte as \xe4.
cp "$fixtures/tour.rte" "$work/Tour"$'\xe4'".rte"
rm "$work/Ergebnis.rte"
(cd "$work" && exec "$app" "Tour"$'\xe4'".rte") &
pid=$!
focus 'Routenkonverter Velko.4 zu Velko.4.2 Tour\\xe4.rte'
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu
ended "$pid"
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"

# Past a file size limit (ulimit -f, 1 KiB here) the save ends in the error
# box, not in the signal; the window goes on and leaves no file behind.
for _ in $(seq 20); do cat "$fixtures/tour.rte"; done >"$work/Gross.rte"
mkdir "$work/begrenzt"
(ulimit -f 1 && exec "$app" "$work/Gross.rte") &
pid=$!
focus "Routenkonverter Velko.4 zu Velko.4.2 Gross.rte"
save_as "$work/begrenzt/Ziel" "$work/begrenzt/Ziel.rte"
focus "Velko4 to Velko4.2 Routenkonverter"
xdotool key Return
quit_by_menu
ended "$pid"
if [ -n "$(ls -A "$work/begrenzt")" ]; then
  echo "after the failed save something is left in the folder:" >&2
  ls -A "$work/begrenzt" >&2
  exit 1
fi

# A line of 10 MB under an address space limit that leaves room for the
# window but not for its panes: the memory check runs once the window is
# painted, so the error box says so and the window goes on, instead of the
# first paint running out of memory. (AddressSanitizer reserves far more.)
# Qt paints on a thread per processor, each with its own stack: on two
# processors, as the limit was measured for, whatever the machine has.
if [[ $(ldd "$app") != *libasan* ]]; then
  head -c 10000000 /dev/zero | tr '\0' '|' >"$work/Lang.rte"
  (ulimit -v 430000 && exec taskset -c "$(two_processors)" "$app" "$work/Lang.rte") &
  pid=$!
  focus "Velko4 to Velko4.2 Routenkonverter"
  xdotool key Return
  quit_by_menu
  ended "$pid"
fi

# A missing file: the error box, then the window names the file.
"$app" "$work/fehlt.rte" &
pid=$!
focus "Velko4 to Velko4.2 Routenkonverter"
xdotool key Return
focus "Routenkonverter Velko.4 zu Velko.4.2 fehlt.rte"
menu_quit
ended "$pid"
if [ -n "$(find "$work/config" -mindepth 1)" ]; then
  echo "written into the user's configuration:" >&2
  find "$work/config" -mindepth 1 >&2
  exit 1
fi
echo "End to end: file given as argument opened, converted and saved."
