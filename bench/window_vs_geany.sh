#!/usr/bin/env bash
# The window as a person sees it, against geany (Scintilla, one pane): each
# program started with a route file as its argument on an X server of its own
# (Xvfb), timed from the start until it is idle, with its peak memory; then
# one key typed at the end of the line of 1 MB, timed in CPU seconds until
# idle again. Run by hand, not a test:
#
#   bench/window_vs_geany.sh build/ui/routenkonverter [ANDERES-ROUTENKONVERTER...]
#
# Idle as bench/idle_steps.sh says; a key's CPU time counts until idle,
# blinking included. Files: 300, 100,000 and 1,000,000 route points of 70
# bytes, a single line of 1 MB and of 10 MB, and two lines of 1 MB without
# any "|" ($ONLY names some of them). geany runs with a fresh configuration,
# no plugins, no session ($GEANY=0 leaves it out). Best of $RUNS (3) runs.
# bench/open_ways.sh measures the other ways into the window.
set -euo pipefail

[ $# -ge 1 ] || { echo "Aufruf: window_vs_geany.sh ROUTENKONVERTER [...]" >&2; exit 2; }
programs=()
for p in "$@"; do programs+=("$(realpath "$p")"); done
runs=${RUNS:-3}
[ "${GEANY:-1}" = 0 ] || command -v geany >/dev/null || { echo "geany fehlt (apt-get install geany)" >&2; exit 2; }

if [ -z "${BENCH_IN_XVFB:-}" ]; then
  export BENCH_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# shellcheck source=idle_steps.sh
source "$(dirname "$0")/idle_steps.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/window_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Route points of 70 bytes with umlauts, 13 fields each, CR LF.
LC_ALL=C mawk -v dir="$work" 'BEGIN {
    n = split("300 100000 1000000", counts, " ")
    for (c = 1; c <= n; c++) {
        name = sprintf("%s/punkte_%d.rte", dir, counts[c])
        for (i = 0; i < counts[c]; i++)
            printf "%07d|Wegpunkt|N|48.%06d|11.%06d|520|0|1|Hauptstra\337e|M\374nchen|DE|%s|x|\r\n", \
                i, i % 900000, i % 700000, substr("xxxxxxxxxx", 1, 1 + i % 5) > name
        close(name)
    }
}'
for mb in 1 10; do
  LC_ALL=C mawk -v mb="$mb" 'BEGIN {
      piece = "Wegpunkt|M\374nchen|48.1371|11.5754|"
      for (n = 0; n < mb * 1048576; n += length(piece)) printf "%s", piece
      printf "\r\n"
  }' > "$work/zeile_${mb}mb.rte"
done
# A line of 1 MB without any "|": the same text with blanks for the
# separators, and one of running numbers, whose pieces never repeat.
LC_ALL=C mawk 'BEGIN {
    piece = "Wegpunkt M\374nchen 48.1371 11.5754 "
    for (n = 0; n < 1048576; n += length(piece)) printf "%s", piece
    printf "\r\n"
}' > "$work/ohne_trenner_1mb.rte"
LC_ALL=C mawk 'BEGIN {
    for (n = 0; n < 1048576; n += 8) printf "%07d,", n / 8
    printf "\r\n"
}' > "$work/ohne_trenner_zahlen_1mb.rte"

# One run: prints "seconds MB [key-CPU]".
run_once() {
  local file=$1 key=$2; shift 2
  local start pid ms kb before after window
  start=$(now_ms)
  "$@" "$file" >/dev/null 2>&1 &
  pid=$!
  ms=$(wait_idle "$pid" "$start")
  kb=$(peak_kb "$pid")
  local keycpu=""
  if [ "$key" = 1 ]; then
    window=$(xdotool search --onlyvisible --pid "$pid" | tail -1)
    # No window manager gives the window the keyboard: done here.
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    # The window gives the lower pane the focus after opening; the long
    # line is in the upper one.
    [ "$(basename "$1")" = geany ] || xdotool key shift+Tab
    xdotool key ctrl+Home End
    wait_idle "$pid" "$(now_ms)" >/dev/null
    before=$(cpu_ticks "$pid")
    xdotool key x
    # A window that keeps redrawing the long line is never idle again.
    local idle
    idle=$(wait_idle "$pid" "$(now_ms)" 90)
    after=$(cpu_ticks "$pid")
    keycpu=$(awk -v t="$tick" -v d=$((after - before)) -v idle="$idle" \
      'BEGIN { printf (idle < 0 ? "über %.0f s, nicht mehr im Leerlauf" : "%.2f s"), d / t }')
  fi
  # geany would ask whether to save the typed key.
  kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  awk -v ms="$ms" -v kb="$kb" -v k="$keycpu" 'BEGIN { printf "%.2f %d %s\n", ms / 1000, kb / 1024, k }'
}

best_of() {
  local file=$1 key=$2; shift 2
  local best="" line
  for _ in $(seq "$runs"); do
    line=$(run_once "$file" "$key" "$@")
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best=$line; fi
  done
  echo "$best"
}

geany_config="$work/geany"
mkdir -p "$geany_config"
only=${ONLY:-punkte_300 punkte_100000 punkte_1000000 zeile_1mb zeile_10mb ohne_trenner_1mb ohne_trenner_zahlen_1mb}
printf '| Datei | Programm | bis Leerlauf | Spitze | Taste (CPU) |\n|---|---|---|---|---|\n'
for f in $only; do
  # A key only into the line of 1 MB: in one of 10 MB it takes the old
  # window hours.
  key=0
  case $f in zeile_1mb | ohne_trenner_*) key=1 ;; esac
  for p in "${programs[@]}"; do
    IFS=' ' read -r s mb k <<<"$(best_of "$work/$f.rte" "$key" "$p")"
    printf '| %s | %s | %s s | %s MB | %s |\n' "$f" "$p" "$s" "$mb" "$k"
  done
  [ "${GEANY:-1}" = 0 ] && continue
  IFS=' ' read -r s mb k <<<"$(best_of "$work/$f.rte" "$key" geany -c "$geany_config" -i -p -s -t -m)"
  printf '| %s | geany | %s s | %s MB | %s |\n' "$f" "$s" "$mb" "$k"
done
