#!/usr/bin/env bash
# Builds the Routenkonverter for the browser into build-web/: the conversion
# core (build-web/rte-core.wasm and build-web/rte-core.mjs, the ES module
# that carries it), then the page that inlines it. Installs what is missing
# from Debian's own packages first; --nur-installieren only that.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=packages.sh
source scripts/packages.sh
install_missing "${web_core_packages[@]}" nodejs npm

[ "${1:-}" = --nur-installieren ] && exit 0
out=build-web

# --- The core.
web/core/build.sh "$out"

# --- The page: build-web/routenkonverter.html from web/, with the core inlined.
# The versions the lock file pins, fetched again only when it changed.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
node web/build.mjs "$out/rte-core.mjs" "$out"
