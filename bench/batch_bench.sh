#!/usr/bin/env bash
# How long `rte-konvert -d` takes for a folder of many route files, against
# `cp -r` of the same folder and a shell loop of one mawk call per file.
# Run by hand, not a test:
#
#   bench/batch_bench.sh build/cli/rte-konvert [ANZAHL...]
#
# With DIALOG_BENCH=build/bench/batch_dialog_bench the window's dialog
# "Mehrere Dateien umwandeln" converts the same folders too, offscreen; its
# columns give rte-konvert timed again in turn with it, its time, its ratio
# to that (at most 2 is the target), the longest pause of the window's thread during a
# run, and how long "Abbrechen" takes half-way through the largest folder.
#
# Makes 10,000 route files of 20 to 400 lines in a temporary folder on the
# file system of $TMPDIR (default /tmp), then times each way for 2,500, 5,000
# and 10,000 of them (or the given counts), best of three runs each. The
# page cache is warm for all ways alike; rte-konvert syncs its files to disk,
# cp and mawk do not.
set -euo pipefail

konvert=$(realpath "${1:?Aufruf: batch_bench.sh RTE-KONVERT [ANZAHL...]}")
shift
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(2500 5000 10000)
awk_script=$(realpath "$(dirname "$0")/konvert.awk")
max=0
for n in "${counts[@]}"; do [ "$n" -gt "$max" ] && max=$n; done

work=$(mktemp -d "${TMPDIR:-/tmp}/batch_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Route files of 20 to 400 points each, as route planners write them.
mkdir "$work/alle"
LC_ALL=C mawk -v files="$max" -v dir="$work/alle" 'BEGIN {
    srand(20261214)
    split("Hauptstrasse Am_Bach Lindenweg Kirchplatz Bahnhofstr Muehlgasse", street, " ")
    split("Muenchen Ulm Freiburg Kassel Jena Passau", town, " ")
    for (f = 0; f < files; f++) {
        name = sprintf("%s/Tour%05d.rte", dir, f)
        lines = 20 + int(rand() * 381)
        for (i = 0; i < lines; i++)
            printf "WP%06d|%d.%04d|%d.%04d|%s|%d|%05d|%s|D|%d|%d.%d|%d|%d:%02d||\r\n", i,
                47 + int(rand() * 8), int(rand() * 10000), 6 + int(rand() * 9), int(rand() * 10000),
                street[1 + int(rand() * 6)], 1 + int(rand() * 120), int(rand() * 100000),
                town[1 + int(rand() * 6)], int(rand() * 2000), int(rand() * 100), int(rand() * 10),
                int(rand() * 4), int(rand() * 10), int(rand() * 60) > name
        close(name)
    }
}'

# The first n files in a folder of their own (hard links: no copy).
all=("$work"/alle/*.rte)
for n in "${counts[@]}"; do
    mkdir "$work/in$n"
    ln "${all[@]:0:n}" "$work/in$n/"
done

nanoseconds() { date +%s%N; }

# Runs "$@" once with the output folder $work/aus made empty first; prints
# the nanoseconds it took.
timed() {
    rm -rf "$work/aus"
    sync
    local start
    start=$(nanoseconds)
    "$@"
    echo $(( $(nanoseconds) - start ))
}

smaller() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }

# Best of three.
best_of_three() {
    local best=""
    for _ in 1 2 3; do best=$(smaller "$best" "$(timed "$@")"); done
    echo "$best"
}

run_cp() { cp -r "$work/in$1" "$work/aus"; }
run_konvert() { (cd "$work/in$1" && "$konvert" -q -d "$work/aus" ./*.rte); }
run_dialog() { "$DIALOG_BENCH" "$work/in$1" "$work/aus" > "$work/dialog.out" 2> /dev/null; }
run_awk() {
    mkdir "$work/aus"
    local f
    for f in "$work/in$1"/*.rte; do
        LC_ALL=C mawk -f "$awk_script" "$f" > "$work/aus/${f##*/}"
    done
}

dialog=${DIALOG_BENCH:+$(realpath "$DIALOG_BENCH")}
DIALOG_BENCH=$dialog
printf '%8s %6s %10s %16s %10s %8s %10s' Dateien MB "cp -r (s)" "rte-konvert (s)" "mawk (s)" "rte/cp" "mawk/rte"
[ -z "$dialog" ] || printf ' %11s %11s %11s %13s' "rte dazu (s)" "Fenster (s)" "Fenster/rte" "Pause (ms)"
printf '\n'
for n in "${counts[@]}"; do
    mb=$(du -sm "$work/in$n" | cut -f1)
    cp_ns=$(best_of_three run_cp "$n")
    rte_ns=$(best_of_three run_konvert "$n")
    awk_ns=$(best_of_three run_awk "$n")
    mawk -v n="$n" -v mb="$mb" -v c="$cp_ns" -v r="$rte_ns" -v a="$awk_ns" 'BEGIN {
        printf "%8d %6d %10.2f %16.2f %10.2f %8.2f %10.1f", n, mb, c / 1e9, r / 1e9, a / 1e9, r / c, a / r
    }'
    if [ -n "$dialog" ]; then
        # In turn with rte-konvert, so that both meet the same load on the
        # machine; timed alike, program start included. The pause of the
        # window's thread is the longest of the three runs.
        pair_rte_ns="" dialog_ns="" pause_ms=0
        for _ in 1 2 3; do
            pair_rte_ns=$(smaller "$pair_rte_ns" "$(timed run_konvert "$n")")
            dialog_ns=$(smaller "$dialog_ns" "$(timed run_dialog "$n")")
            read -r _ pause < "$work/dialog.out"
            [ "$pause" -le "$pause_ms" ] || pause_ms=$pause
        done
        mawk -v d="$dialog_ns" -v r="$pair_rte_ns" -v p="$pause_ms" 'BEGIN { printf " %11.2f %11.2f %11.2f %13d", r / 1e9, d / 1e9, d / r, p }'
    fi
    printf '\n'
done
if [ -n "$dialog" ]; then
    # "Abbrechen" half-way: how long until the run has stopped and committed what it wrote.
    rm -rf "$work/aus"
    half_ms=$(( $(read -r ns _ < "$work/dialog.out"; echo "$ns") / 2000000 ))
    read -r _ _ cancel_ms < <("$dialog" "$work/in$max" "$work/aus" "$half_ms" 2> /dev/null)
    echo "Abbrechen nach ${half_ms} ms: Lauf nach ${cancel_ms} ms beendet"
fi
