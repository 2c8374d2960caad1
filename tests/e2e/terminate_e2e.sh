#!/usr/bin/env bash
# Log-off or shut-down sends SIGTERM: the program ends at once with status 0,
# also with unsaved text, as when its window is closed.
set -euo pipefail
app=$1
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
echo "SIGTERM: status 0."
