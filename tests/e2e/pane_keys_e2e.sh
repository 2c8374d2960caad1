#!/usr/bin/env bash
# Starts the real program on an X server and presses, in both panes, keys
# that a plain text field does not take: Alt with letters, QScintilla's
# case, line and overtype keys. Then AltGr types "|" at the end of the lower
# pane, then "€", and the saved file is the conversion with just "|€"
# (in Windows-1252) after it.
set -euo pipefail
app=$(readlink -f "$1")
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
run_in_xvfb "$0" "$@"

start_with_tour

# The first line selected, for the keys that change case or move lines.
press_keys_that_change_nothing() {
  xdotool key --clearmodifiers ctrl+Home shift+End
  for combination in alt+x alt+w alt+q alt+k alt+shift+y alt+s alt+BackSpace super+x \
                     ctrl+u ctrl+shift+u ctrl+l ctrl+shift+l ctrl+t ctrl+shift+t ctrl+d \
                     ctrl+shift+Delete ctrl+plus ctrl+minus Insert; do
    xdotool key --clearmodifiers "$combination"
  done
  # Overtype would replace the first character instead.
  xdotool key --clearmodifiers ctrl+Home x BackSpace
}

"$app" "$work/Tour.rte" &
pid=$!
focus "Routenkonverter Velko.4 zu Velko.4.2 Tour.rte"
# The focus is in the lower pane after Open.
xdotool key --clearmodifiers shift+Tab
press_keys_that_change_nothing
xdotool key --clearmodifiers F5
xdotool key --clearmodifiers Tab
press_keys_that_change_nothing
# AltGr and the key left of Y, which carries "|" on its third level as on a
# German keyboard (the server's keyboard is an American one with that key).
xdotool key --clearmodifiers ctrl+End ISO_Level3_Shift+94
# AltGr+E types "€" on a German keyboard: the server's layout is a German
# one for this key, and its own again for the steps after.
setxkbmap -print > "$work/keyboard.xkb"
setxkbmap -layout de
xdotool key --clearmodifiers ISO_Level3_Shift+e
xkbcomp -w 0 "$work/keyboard.xkb" "$DISPLAY"
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu
ended "$pid"

{ cat "$fixtures/tour.expected"; printf '|\x80'; } > "$work/erwartet.rte"
cmp "$work/Ergebnis.rte" "$work/erwartet.rte"
echo "End to end: keys of no text field left the route as it was; AltGr typed | and €."
