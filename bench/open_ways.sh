#!/usr/bin/env bash
# Open as a user meets it, each way in the real window on an X server of its
# own (Xvfb), from the action until the window is idle (bench/idle_steps.sh),
# with the process's peak memory over that time:
#
#   argument   the file as the program's argument (a double click in the file
#              manager), from the start of the process
#   strg_o     Strg+O, the name typed into the file dialog, from its Return
#   drop       the file dragged from another program onto the empty window,
#              from the release of the button (the window then asks the
#              other program for the names)
#   liste      started with two files, the dialog "Mehrere Dateien umwandeln"
#              lists them; Return on the large one's row (what its double
#              click does), from that key
#   ersetzen   a second file dropped onto the window holding the first one:
#              the lower pane is replaced as one undoable step
#   f5         one character typed into the upper pane, then F5: the lower
#              pane is replaced as one undoable step
#
# The peers geany and kate (where installed) open the same file as their
# argument in the same run. Run by hand, not a test:
#
#   bench/open_ways.sh build/ui/routenkonverter [ANDERES-ROUTENKONVERTER...]
#
# $SIZES names the files' sizes in lines (300 100000 1000000), $WAYS the ways, $RUNS
# the runs (3; the best counts), $DRAG_SOURCE the drag helper of the tests
# (build/tests/drag_source).
set -euo pipefail
shopt -s inherit_errexit

[ $# -ge 1 ] || { echo "Aufruf: open_ways.sh ROUTENKONVERTER [...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
programs=()
for p in "$@"; do programs+=("$(realpath "$p")"); done
runs=${RUNS:-3}
drag_source=$(realpath "${DRAG_SOURCE:-$here/../build/tests/drag_source}")
[ -x "$drag_source" ] || { echo "Ziehhilfe fehlt: $drag_source (cmake --build build --target drag_source)" >&2; exit 2; }

if [ -z "${BENCH_IN_XVFB:-}" ]; then
  export BENCH_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb

# shellcheck source=idle_steps.sh
source "$here/idle_steps.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/open_ways.XXXXXX")
pids=()
trap 'kill -KILL "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
# Nothing of the user's own settings or bookmarks in the file dialog.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"

sizes=${SIZES:-300 100000 1000000}
for n in $sizes; do
  python3 "$here/route_file.py" "$n" "$work/punkte_$n.rte"
  # The same points with other remarks: a second file whose conversion differs.
  LC_ALL=C tr 'A' 'B' <"$work/punkte_$n.rte" >"$work/andere_$n.rte"
done
printf 'a|b|\r\n' >"$work/klein.rte"

window_of() { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | sed -n 1p; }
# Waits up to 60 s for a window of the process with that name; prints it.
await_window() {
  local _ w
  for _ in $(seq 600); do
    w=$(window_of "$1" "$2") && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  echo "kein Fenster \"$2\"" >&2
  return 1
}
give_keyboard() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }
# Waits until the window's caption names the file: the way has begun to open it.
opened() { await_window "$1" "zu Velko.4.2 $(basename "$2")\$" >/dev/null; }

# Drags file from the drag helper onto window; returns at the release.
drop_onto() {
  local window=$1 file=$2 source_pid source_window _
  "$drag_source" "$file" >"$work/drag.log" &
  source_pid=$!
  pids+=("$source_pid")
  source_window=$(await_window "$source_pid" "Ziehquelle")
  xdotool mousemove --window "$source_window" 100 100
  xdotool mousedown 1
  for x in 80 60 40 20; do xdotool mousemove_relative -- -$x 0; done
  xdotool mousemove --window "$window" 300 150
  xdotool mousemove --window "$window" 310 160
  for _ in $(seq 600); do grep -qa angenommen "$work/drag.log" && break; sleep 0.1; done
  # The window asks the source for the names after the release: the source
  # stays until the run ends.
  xdotool mouseup 1
}

# Starts program with the given files into $pid; the peers with their own
# flags (geany: a fresh configuration, no plugins, no session).
launch() {
  local program=$1
  shift
  case $program in
    geany) geany -c "$work/geany" -i -p -s -t -m "$@" >/dev/null 2>&1 & ;;
    kate) kate -n "$@" >/dev/null 2>&1 & ;;
    *) "$program" "$@" >/dev/null 2>&1 & ;;
  esac
  pid=$!
  pids+=("$pid")
}

# Starts program with the given files and waits until its window of that
# name stands and is idle; $pid and $window are set (in the caller's scope).
launch_idle() {
  local name=$1
  shift
  launch "$@"
  window=$(await_window "$pid" "$name")
  wait_idle "$pid" "$(now_ms)" >/dev/null
}

# One run of a way: prints "seconds MB".
run_way() {
  local way=$1 file=$2 program=$3 other pid start window ms
  other=${file/punkte_/andere_}
  case $way in
    argument)
      start=$(now_ms)
      launch "$program" "$file"
      # The peers name the file in captions of their own.
      case $program in geany | kate) ;; *) opened "$pid" "$file" ;; esac
      ms=$(wait_idle "$pid" "$start")
      ;;
    strg_o)
      launch_idle "Routenkonverter Velko" "$program"
      give_keyboard "$window"
      xdotool key --clearmodifiers ctrl+o
      give_keyboard "$(await_window "$pid" "Velko4 Routendatei")"
      xdotool type --delay 10 "$file"
      # The completion list of the typed name settles before the timed key.
      wait_idle "$pid" "$(now_ms)" >/dev/null
      reset_peak "$pid"
      start=$(now_ms)
      xdotool key Return
      opened "$pid" "$file"
      ms=$(wait_idle "$pid" "$start")
      ;;
    drop)
      launch_idle "Routenkonverter Velko" "$program"
      reset_peak "$pid"
      drop_onto "$window" "$file"
      start=$(now_ms)
      opened "$pid" "$file"
      ms=$(wait_idle "$pid" "$start")
      ;;
    liste)
      launch_idle "Mehrere Dateien umwandeln" "$program" "$work/klein.rte" "$file"
      give_keyboard "$window"
      xdotool key Down
      reset_peak "$pid"
      start=$(now_ms)
      xdotool key Return
      opened "$pid" "$file"
      ms=$(wait_idle "$pid" "$start")
      ;;
    ersetzen)
      launch_idle "Routenkonverter Velko" "$program" "$file"
      reset_peak "$pid"
      drop_onto "$window" "$other"
      start=$(now_ms)
      opened "$pid" "$other"
      ms=$(wait_idle "$pid" "$start")
      ;;
    f5)
      launch_idle "Routenkonverter Velko" "$program" "$file"
      give_keyboard "$window"
      # The lower pane has the keyboard after Open; the upper one is before it.
      xdotool key shift+Tab ctrl+Home x
      wait_idle "$pid" "$(now_ms)" >/dev/null
      reset_peak "$pid"
      start=$(now_ms)
      xdotool key F5
      ms=$(wait_idle "$pid" "$start")
      ;;
  esac
  local kb
  kb=$(peak_kb "$pid")
  kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  awk -v ms="$ms" -v kb="$kb" 'BEGIN { printf "%.2f %d\n", ms / 1000, kb / 1024 }'
}

best_of() {
  local best="" line
  for _ in $(seq "$runs"); do
    line=$(run_way "$@")
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best=$line; fi
  done
  echo "$best"
}

peers=()
command -v geany >/dev/null && peers+=(geany)
command -v kate >/dev/null && peers+=(kate)

ways=${WAYS:-argument strg_o drop liste ersetzen f5}
printf '| Zeilen | Weg | Programm | bis Leerlauf | Spitze |\n|---|---|---|---|---|\n'
for n in $sizes; do
  file=$work/punkte_$n.rte
  for way in $ways; do
    for p in "${programs[@]}"; do
      read -r s mb <<<"$(best_of "$way" "$file" "$p")"
      printf '| %s | %s | %s | %s s | %s MB |\n' "$n" "$way" "$p" "$s" "$mb"
    done
  done
  for peer in "${peers[@]}"; do
    read -r s mb <<<"$(best_of argument "$file" "$peer")"
    printf '| %s | argument | %s | %s s | %s MB |\n' "$n" "$peer" "$s" "$mb"
  done
done
