#!/usr/bin/env bash
# Builds the Routenkonverter for the browser into build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-web
mkdir -p "$out"

# --- The page: build-web/routenkonverter.html from web/, with the core inlined.
build_web_page() {
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "web.sh: node und npm fehlen (apt-get install nodejs npm)" >&2
    return 1
  fi
  if [ ! -f "$out/rte-core.mjs" ]; then
    echo "web.sh: $out/rte-core.mjs fehlt, die Seite braucht den Kern" >&2
    return 1
  fi
  # The versions the lock file pins, fetched again only when it changed.
  if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund)
  fi
  node web/build.mjs "$out/rte-core.mjs" "$out"
}

build_web_page
