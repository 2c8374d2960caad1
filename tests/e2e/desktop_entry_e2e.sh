#!/usr/bin/env bash
# Starts the installed program the way a file manager does on a double click:
# the desktop entry's Exec line with %F replaced by the file. The file must be
# open and converted (the caption names it, Ctrl+S saves the converted bytes),
# the window's class is the entry's StartupWMClass, and the program ends with
# status 0.
set -euo pipefail
prefix=$1
desktop=$2
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
run_in_xvfb "$0" "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/Touren 2009"
route="$work/Touren 2009/Tour 1.rte"
cp "$fixtures/tour.rte" "$route"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_DIRS=$prefix/share:/usr/share
export PATH=$prefix/bin:$PATH

# The entry's Exec line split into its arguments; %F stands for the files,
# here one.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -ra command <<<"$exec_line"
args=()
for word in "${command[@]}"; do
  case $word in
    %F) args+=("$route") ;;
    %*) ;;
    *) args+=("$word") ;;
  esac
done
[ "$(command -v "${args[0]}")" = "$prefix/bin/routenkonverter" ] || { echo "Exec does not start the installed program: ${args[0]}" >&2; exit 1; }

"${args[@]}" &
pid=$!

focus "Routenkonverter Velko.4 zu Velko.4.2 Tour 1.rte"
# Docks group a window with the entry whose StartupWMClass is the class in
# the window's WM_CLASS ("instance", "class").
window=$(xdotool search --onlyvisible --name "Routenkonverter Velko.4 zu Velko.4.2 Tour 1.rte" | sed -n 1p)
wm_class=$(xprop -id "$window" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
save_as "$work/Ergebnis" "$work/Ergebnis.rte"
quit_by_menu

ended "$pid"
if [ -z "$class" ] || [ "$class" != "$startup_class" ]; then
  echo "StartupWMClass \"$startup_class\" does not match the window's $wm_class" >&2
  exit 1
fi
cmp "$work/Ergebnis.rte" "$fixtures/tour.expected"
echo "End to end: started from the desktop entry, file opened and converted."
