# Steps the end-to-end scripts share; sourced, not run.

# Runs the calling script again on its own X server, unless it already is.
run_in_xvfb() {
  if [ -z "${E2E_IN_XVFB:-}" ]; then
    export E2E_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}

# A fresh folder with the tour in it as Tour.rte, removed at the end, and
# the window started into $pid killed: a failed step leaves no window behind
# to keep the X server up.
start_with_tour() {
  work=$(mktemp -d)
  pid=
  trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
  cp "$fixtures/tour.rte" "$work/Tour.rte"
  export QT_QPA_PLATFORM=xcb
}

step() { sleep 0.7; }
# Without a window manager nobody gives a window the keyboard: do it here.
focus() { timeout 30 xdotool search --sync --onlyvisible --name "$1" windowfocus --sync >/dev/null; step; }

# Ctrl+S in the window, the typed name, Enter; waits for the written file.
save_as() {
  local typed=$1 written=$2
  xdotool key --clearmodifiers ctrl+s
  focus "Routendatei speichern"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$typed"
  xdotool key Return
  for _ in $(seq 50); do [ -s "$written" ] && break; sleep 0.2; done
}

# Datei > Beenden in the main window.
quit_by_menu() {
  focus "Routenkonverter Velko"
  xdotool key --clearmodifiers alt+d
  step
  xdotool key b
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
