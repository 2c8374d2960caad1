#!/usr/bin/env bash
# The browser's core (build-web/rte-core.mjs, scripts/web.sh) against the
# native build converting the same route file: bench/web_core_bench.sh [LINES]
# Native: the same converter with its report over the file in memory
# (build/bench/konvert_bench), and rte-konvert from file to file.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/route_file.py "$lines" "$work/route.rte"

node bench/web_core_bench.mjs build-web/rte-core.mjs "$work/route.rte"

if [ "$lines" = 1000000 ]; then
  build/bench/konvert_bench --benchmark_filter='StreamConverterInMemory/mit_Bericht|PaneTextInMemory/mit_Bericht' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>&1 | grep -E '_(median|min)|Routendatei' || true
fi

best=
for _ in 1 2 3 4 5; do
  rm -f "$work/out.rte"
  start=$(date +%s%N)
  build/cli/rte-konvert -q "$work/route.rte" -o "$work/out.rte"
  ms=$((($(date +%s%N) - start) / 1000000))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "rte-konvert, Datei in Datei: $best ms (bester von 5 Läufen)"
