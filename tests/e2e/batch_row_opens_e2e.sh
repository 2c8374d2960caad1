#!/usr/bin/env bash
# Under a window manager (openbox), started with two files: the dialog
# "Mehrere Dateien umwandeln" lists them; Enter on the second row opens it in
# the main window, which comes to the front, above the dialog, with the
# keyboard: Ctrl+S typed next opens its save dialog. The list dialog stays.
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
app=$1
fixtures=$(cd "$(dirname "$0")" && pwd)
skipped=77

command -v openbox >/dev/null || { echo "SKIPPED: openbox, the window manager this test needs, is missing" >&2; exit $skipped; }

# shellcheck source=e2e_steps.sh
source "$fixtures/e2e_steps.sh"
run_in_xvfb "$0" "$@"

work=$(mktemp -d)
wm=
pid=
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$fixtures/tour.rte" "$work/Tour1.rte"
cp "$fixtures/tour.rte" "$work/Tour2.rte"
export QT_QPA_PLATFORM=xcb HOME=$work XDG_CONFIG_HOME=$work/config

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_running() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
for _ in $(seq 300); do wm_running && break; sleep 0.1; done
wm_running || { cat "$work/openbox.log" >&2; echo "openbox did not start" >&2; exit 1; }

# Waits up to 10 s for a condition.
wait_for() {
  local _
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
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
xdotool key --clearmodifiers alt+d
step
xdotool key b
ended "$pid"
pid=
echo "End to end: a row of the list opens its file in the main window, in front and with the keyboard."
