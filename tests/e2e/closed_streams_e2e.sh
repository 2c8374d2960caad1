#!/usr/bin/env bash
# Started with standard input, output and error closed (<&- >&- 2>&-), the
# window holds descriptors 0 to 2 with /dev/null from the start, so that no
# file it opens or writes later can get them and take in its messages.
set -euo pipefail
app=$1
export QT_QPA_PLATFORM=offscreen

"$app" <&- >&- 2>&- &
pid=$!
# Until the window runs; the descriptors are looked at while it does.
for _ in $(seq 50); do
  [ -n "$(ls /proc/"$pid"/fd 2>/dev/null | sed -n 4p)" ] && break
  sleep 0.1
done
sleep 1
failures=0
for fd in 0 1 2; do
  target=$(readlink "/proc/$pid/fd/$fd" || echo "geschlossen")
  if [ "$target" != /dev/null ]; then
    echo "Deskriptor $fd: $target statt /dev/null" >&2
    failures=$((failures + 1))
  fi
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "Programm endete mit Status $status" >&2; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "Geschlossene Standardkanäle: 0, 1 und 2 zeigen auf /dev/null."
