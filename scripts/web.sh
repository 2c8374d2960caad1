#!/usr/bin/env bash
# Builds the Routenkonverter for the browser into build-web/: the conversion
# core (build-web/rte-core.wasm and build-web/rte-core.mjs, the ES module
# that carries it), then the page that inlines it. Installs what is missing
# from Debian's own packages first; --nur-installieren only that.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(clang-14 lld-14 libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 wasi-libc)
command -v node >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == *"install ok installed"* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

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
