#!/usr/bin/env bash
# How long `rte-konvert -d` takes for a folder of many route files, against
# `cp -r` of the same folder and a shell loop of one mawk call per file.
# Run by hand, not a test:
#
#   bench/batch_bench.sh build/cli/rte-konvert [ANZAHL...]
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

# Best of three: runs "$@" with the output folder $work/aus made empty first.
best_of_three() {
    local best=""
    for _ in 1 2 3; do
        rm -rf "$work/aus"
        sync
        local start t
        start=$(nanoseconds)
        "$@"
        t=$(( $(nanoseconds) - start ))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    echo "$best"
}

run_cp() { cp -r "$work/in$1" "$work/aus"; }
run_konvert() { (cd "$work/in$1" && "$konvert" -q -d "$work/aus" ./*.rte); }
run_awk() {
    mkdir "$work/aus"
    local f
    for f in "$work/in$1"/*.rte; do
        LC_ALL=C mawk -f "$awk_script" "$f" > "$work/aus/${f##*/}"
    done
}

printf '%8s %6s %10s %16s %10s %8s %10s\n' Dateien MB "cp -r (s)" "rte-konvert (s)" "mawk (s)" "rte/cp" "mawk/rte"
for n in "${counts[@]}"; do
    mb=$(du -sm "$work/in$n" | cut -f1)
    cp_ns=$(best_of_three run_cp "$n")
    rte_ns=$(best_of_three run_konvert "$n")
    awk_ns=$(best_of_three run_awk "$n")
    mawk -v n="$n" -v mb="$mb" -v c="$cp_ns" -v r="$rte_ns" -v a="$awk_ns" 'BEGIN {
        printf "%8d %6d %10.2f %16.2f %10.2f %8.2f %10.1f\n", n, mb, c / 1e9, r / 1e9, a / 1e9, r / c, a / r
    }'
done
