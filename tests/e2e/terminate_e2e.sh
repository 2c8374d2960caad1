#!/usr/bin/env bash
# Log-off or shut-down sends SIGTERM: the program ends at once with status 0,
# also with unsaved text, as when its window is closed.
set -euo pipefail
app=$1
export QT_QPA_PLATFORM=offscreen

"$app" &
pid=$!
sleep 2
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the program ended after SIGTERM with status $status" >&2
  exit 1
fi
echo "SIGTERM: status 0."
