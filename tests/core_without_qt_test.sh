#!/usr/bin/env bash
# The rules of the conversion and of the panes' bytes are standard C++ that
# also builds for the browser: no core file includes a Qt header, includes
# a file outside the core, or throws.
# Arguments: the checkout, then the core's files (the target's sources).
set -euo pipefail
checkout=$1
shift

declare -A core=()
for file in "$@"; do
  core[${file#"$checkout"/}]=1
done
[ ${#core[@]} -gt 0 ] || { echo "no core files given" >&2; exit 1; }

failed=0
for file in "${!core[@]}"; do
  path=$checkout/$file
  while IFS= read -r header; do
    echo "$file includes <$header>: the core uses no Qt" >&2
    failed=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(Q[^>]*\|qt[^>]*\)>.*/\1/p' "$path")
  while IFS= read -r included; do
    [ -n "${core[$included]:-}" ] && continue
    echo "$file includes \"$included\", which is not part of the core" >&2
    failed=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$path")
  if grep -nE '(^|[^[:alnum:]_])(throw|try)([^[:alnum:]_]|$)' "$path" | grep -vE '^[0-9]+:[[:space:]]*//' >&2; then
    echo "$file throws: no exception leaves the core" >&2
    failed=1
  fi
done
exit "$failed"
