#!/usr/bin/env bash
# Started with standard input, output and error closed (<&- >&- 2>&-), the
# window holds descriptors 0 to 2 with /dev/null from the start, so that no
# file it opens or writes later can get them and take in its messages.
set -euo pipefail
app=$1
# shellcheck source=e2e_steps.sh
source "$(dirname "$0")/e2e_steps.sh"
run_in_xvfb "$0" "$@"

"$app" <&- >&- 2>&- &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# Until its window is shown; the descriptors are looked at while it runs.
timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name "Routenkonverter Velko" >/dev/null
failures=0
for fd in 0 1 2; do
  target=$(readlink "/proc/$pid/fd/$fd" || echo "closed")
  if [ "$target" != /dev/null ]; then
    echo "descriptor $fd: $target instead of /dev/null" >&2
    failures=$((failures + 1))
  fi
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "Closed standard streams: 0, 1 and 2 point to /dev/null."
