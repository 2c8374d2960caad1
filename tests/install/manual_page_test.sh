#!/usr/bin/env bash
# The installed manual page renders without warnings, documents every option
# and exit status that `rte-konvert --help` lists, and its conversion example
# is what the program really writes.
set -euo pipefail
page=$1
program=$2
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man ended with an error"
[ -z "$warnings" ] || fail "man warns: $warnings"
text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -E UTF-8 -l "$page" 2>/dev/null)

for section in BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN UMWANDLUNG EXIT-STATUS BEISPIELE; do
  grep -qx "$section" <<<"$text" || fail "section $section missing"
done

# Every option of the help, e.g. "-d, --zielordner <ZIELORDNER>", heads an
# entry of OPTIONEN, there as "-d, --zielordner=ZIELORDNER".
options=$("$program" --help | sed -n 's/^  \(-[^ <,]*\(, --[^ <]*\)\?\) .*/\1/p')
[ -n "$options" ] || fail "no options found in --help"
while read -r option; do
  grep -qE -- "^ {7}${option}(\$|[ =])" <<<"$text" || fail "option $option not described"
done <<<"$options"

# Every exit status of the help ("  3  Nur mit --pruefen ...") in EXIT-STATUS.
statuses=$("$program" --help | sed -n '/^Rückgabewerte:/,/^$/s/^  \([0-9]\+\)  .*/\1/p')
[ -n "$statuses" ] || fail "no exit statuses found in --help"
documented=$(sed -n '/^EXIT-STATUS$/,/^[^ ]/p' <<<"$text" | sed -n 's/^ \{7\}\([0-9]\+\) .*/\1/p')
for status in $statuses; do
  grep -qx "$status" <<<"$documented" || fail "exit status $status not described"
done

example() { grep -m1 -E "^ +$1" <<<"$text" | sed 's/^ *//' || true; }
input=$(example 'a1\|b2\|c3\|d4\|')
expected=$(example 'a1\|b2\|c3\|-\|')
got=$(printf '%s\r\n' "$input" | "$program" - | tr -d '\r')
[ -n "$input" ] && [ "$got" = "$expected" ] || fail "example: \"$input\" gives \"$got\", the page says \"$expected\""

[ "$failures" -eq 0 ] || exit 1
echo "Manual page without warnings, every option and exit status described, the example holds."
