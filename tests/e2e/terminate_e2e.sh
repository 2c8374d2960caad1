#!/usr/bin/env bash
# Log-off or shut-down sends SIGTERM: the program ends at once with status 0,
# also with unsaved text, as when its window is closed. Stuck in a call that
# does not come back (the fault shim holds its close of the file it was
# given), it still ends, by SIGTERM itself, within seconds.
set -euo pipefail
app=$1
shim=$2
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
run_in_xvfb "$0" "$@"

"$app" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# Once its window is shown: a signal during start-up would only race with it.
timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name "Routenkonverter Velko" >/dev/null
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the program ended after SIGTERM with status $status" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
printf 'a|b|\r\n' >"$work/Tour.rte"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD=$shim RTE_PAUSE_CALLS=close RTE_PAUSE_PATH="$work/Tour.rte" RTE_PAUSE_FILE="$work/weiter" \
  "$app" "$work/Tour.rte" &
pid=$!
wait_for test -e "$work/weiter.waiting" || { echo "the program never read the file" >&2; exit 1; }
kill -TERM "$pid"
# Its own grace is 10 s; the bound is well beyond it.
timeout 60 tail --pid="$pid" -f /dev/null || { echo "the program held in a call did not end after SIGTERM" >&2; exit 1; }
status=0
wait "$pid" || status=$?
if [ "$status" -ne 143 ]; then
  echo "the program held in a call ended with status $status, not by SIGTERM" >&2
  exit 1
fi
echo "SIGTERM: status 0; held in a call, ended by SIGTERM."
