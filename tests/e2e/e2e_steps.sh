# Steps the end-to-end scripts share; sourced, not run, first thing after
# `set -euo pipefail`: it sets $fixtures (this folder) and, with E2E_TRACE
# set, traces each command.
#
# Under pipefail a reader that stops early (grep -q, head) can fail the pipe
# with its writer's SIGPIPE: the scripts match output taken whole instead.

fixtures=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -n "${E2E_TRACE:-}" ]; then set -x; fi

# Runs the calling script again on its own X server, unless it already is;
# the program started from it then talks to that server. The search for a
# free display starts at a random number: scripts started at the same moment
# by other test runs would otherwise race for the same one.
run_in_xvfb() {
  if [ -z "${E2E_IN_XVFB:-}" ]; then
    export E2E_IN_XVFB=1
    exec xvfb-run -a -n "$((200 + RANDOM % 800))" -s "-screen 0 1280x1024x24" "$@"
  fi
  export QT_QPA_PLATFORM=xcb
}

# Waits up to 10 s for a condition, a command that succeeds once it holds.
wait_for() {
  local _
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The first two processors this script may run on, as taskset -c takes them.
two_processors() {
  local list part c cpus=()
  list=$(taskset -cp $$) || return 1
  IFS=, read -ra parts <<<"${list##*: }"
  for part in "${parts[@]}"; do
    if [[ $part == *-* ]]; then
      for ((c = ${part%-*}; c <= ${part#*-} && ${#cpus[@]} < 2; c++)); do cpus+=("$c"); done
    else
      cpus+=("$part")
    fi
    [ ${#cpus[@]} -ge 2 ] && break
  done
  local IFS=,
  echo "${cpus[*]}"
}

# Whether a window of that name is shown.
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
not_shown() { ! shown "$1"; }

# Return in a file dialog, then waits (one bound, 10 s) until the condition
# holds. The list of completions for the typed name opens once the dialog
# has read its folder, which may be late; open, it takes a Return for itself
# and closes. So Return goes only to a dialog without that list: an open
# one is closed with Escape first, and a Return the list took (the list
# gone, the condition not yet there) is given again once the dialog is alone.
return_until() {
  local _ pressed=
  for _ in $(seq 100); do
    "$@" && return 0
    if popup_open; then
      xdotool key Escape
      pressed=
    elif [ -z "$pressed" ]; then
      xdotool key Return
      pressed=1
    fi
    sleep 0.1
  done
  return 1
}

# Return in a file dialog until it is gone.
accept_dialog() {
  return_until not_shown "$1" && return 0
  echo "still shown: $1" >&2
  return 1
}

# For the scripts that need a window manager: skipped (77) without openbox.
need_window_manager() {
  command -v openbox >/dev/null && return 0
  echo "SKIPPED: openbox, the window manager this test needs, is missing" >&2
  exit 77
}

# openbox started into $wm, logging into $work, and waited for until it
# manages the screen.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  local _
  for _ in $(seq 300); do
    window_manager_running && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/openbox.log" >&2
  echo "openbox did not start" >&2
  exit 1
}
window_manager_running() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }

# A fresh folder with the tour in it as Tour.rte, removed at the end, and
# the window started into $pid and a window manager in $wm killed: a failed
# step leaves nothing behind to keep the X server up.
start_with_tour() {
  work=$(mktemp -d)
  pid=
  wm=
  trap 'for p in $pid $wm; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
  cp "$fixtures/tour.rte" "$work/Tour.rte"
}

# Without a window manager nobody gives a window the keyboard: do it here,
# and wait (one bound) until the X server says that window has it, which it
# does before any key typed after it. While another window goes away,
# xdotool's search may meet it half gone and stop with an X error: the wait
# goes on then.
focus() {
  # shellcheck disable=SC2016 # expanded by the inner shell
  timeout 30 bash -c '
    while :; do
      window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | sed -n 1p)
      if [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null \
         && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; then
        exit 0
      fi
      sleep 0.1
    done' focus "$1" && return 0
  echo "no window to give the keyboard: $1" >&2
  return 1
}

# Waits until the program shows a popup, an open menu or a completion list:
# the one kind of its windows that no window manager manages.
popup_shown() {
  timeout 30 bash -c "source '${BASH_SOURCE[0]}'; until popup_open; do sleep 0.1; done" && return 0
  echo "no menu or list was shown" >&2
  return 1
}
popup_open() {
  local window
  for window in $(xdotool search --onlyvisible --classname routenkonverter 2>/dev/null); do
    [[ $(xwininfo -id "$window" 2>/dev/null) == *"Override Redirect State: yes"* ]] && return 0
  done
  return 1
}

# Waits until no window of that name is shown any more, at most the given
# tenths of a second (30 s).
gone() {
  local _
  for _ in $(seq "${2:-300}"); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "still shown: $1" >&2
  return 1
}

# Datei > Beenden in whatever window of the program has the keyboard.
menu_quit() {
  xdotool key --clearmodifiers alt+d
  popup_shown
  xdotool key b
}

# A message box of the program: a managed window with the program's name
# (its menus and lists carry that name too, unmanaged).
message_box_shown() {
  local window
  for window in $(xdotool search --onlyvisible --name "^Velko4 to Velko4.2 Routenkonverter$" 2>/dev/null); do
    [[ $(xwininfo -id "$window" 2>/dev/null) == *"Override Redirect State: no"* ]] && return 0
  done
  return 1
}

# Ctrl+S in the window, the typed name, Enter; waits for the written file,
# or for the box that tells why there is none.
save_as() {
  local typed=$1 written=$2
  # The open dialog's list of completions may still open after the dialog
  # closed, and takes every key until Escape closes it.
  if popup_open; then
    xdotool key Escape
    wait_for not_popup_open || { echo "a completion list stays open" >&2; return 1; }
  fi
  xdotool key --clearmodifiers ctrl+s
  wait_for shown "Routendatei speichern" || { echo "Ctrl+S showed no save dialog" >&2; return 1; }
  focus "Routendatei speichern"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$typed"
  accept_dialog "Routendatei speichern"
  wait_for written_or_told "$written"
}
not_popup_open() { ! popup_open; }
written_or_told() { [ -s "$1" ] || message_box_shown; }

# Datei > Beenden in the main window.
quit_by_menu() {
  focus "Routenkonverter Velko"
  menu_quit
}

# Waits for the program and fails unless it ended with status 0.
ended() {
  local status=0
  wait "$1" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "the program ended with status $status" >&2
    exit 1
  fi
}
