#!/usr/bin/env bash
# Under a window manager (openbox), started with two files: the dialog
# "Mehrere Dateien umwandeln" lists them; Enter on the second row opens it in
# the main window, which comes to the front, above the dialog, with the
# keyboard: Ctrl+S typed next opens its save dialog. The list dialog stays.
set -euo pipefail
app=$1
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
need_window_manager
run_in_xvfb "$0" "$@"

start_with_tour
mv "$work/Tour.rte" "$work/Tour1.rte"
cp "$work/Tour1.rte" "$work/Tour2.rte"
export HOME=$work XDG_CONFIG_HOME=$work/config
start_window_manager
window_of() { xdotool search --onlyvisible --name "$1" | sed -n 1p; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# The top of the window manager's stacking order, as a number.
topmost() { xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{ print $NF }'; }
on_top() { [ "$(( $(topmost) ))" = "$1" ]; }

"$app" "$work/Tour1.rte" "$work/Tour2.rte" &
pid=$!

dialog=$(xdotool search --sync --onlyvisible --name "Mehrere Dateien umwandeln" | sed -n 1p)
main=$(xdotool search --sync --onlyvisible --name "Routenkonverter Velko" | sed -n 1p)
xdotool windowactivate --sync "$dialog"
wait_for active_is "$dialog"
wait_for on_top "$dialog"

# The list has the keyboard on its first row.
xdotool key Down
xdotool key Return
xdotool search --sync --onlyvisible --name "Routenkonverter Velko.4 zu Velko.4.2 Tour2.rte" >/dev/null
wait_for active_is "$main" || { echo "the main window did not get the keyboard" >&2; exit 1; }
wait_for on_top "$main" || { echo "the main window did not come in front of the dialog" >&2; exit 1; }
[ "$(window_of "Mehrere Dateien umwandeln")" = "$dialog" ] || { echo "the dialog went away" >&2; exit 1; }

xdotool key --clearmodifiers ctrl+s
save=$(xdotool search --sync --onlyvisible --name "Routendatei speichern" | sed -n 1p)
wait_for active_is "$save"
xdotool key Escape
wait_for active_is "$main"
menu_quit
ended "$pid"
pid=
echo "End to end: a row of the list opens its file in the main window, in front and with the keyboard."
