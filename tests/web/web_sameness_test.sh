#!/usr/bin/env bash
# Builds the browser's core from this checkout into OUT and compares it with
# the native build (web_sameness.mjs), then loads it in headless Chromium
# where that is installed (browser_check.mjs); skipped (77) where the
# WebAssembly compilers are not installed (scripts/web.sh installs them).
# Arguments: CHECKOUT OUT NATIVE_RESULTS
set -euo pipefail
checkout=$1 out=$2 native=$3
for p in clang-14 lld-14 libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 wasi-libc; do
  if [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) != *"install ok installed"* ]]; then
    echo "$p fehlt: scripts/web.sh installiert es" >&2
    exit 77
  fi
done
"$checkout/web/core/build.sh" "$out" >/dev/null
node "$checkout/tests/web/web_sameness.mjs" "$out/rte-core.mjs" "$native" "$checkout"
if command -v chromium >/dev/null; then
  node "$checkout/tests/web/browser_check.mjs" "$out/rte-core.mjs" "$checkout"
else
  echo "chromium fehlt: das Modul im Browser nicht geprüft"
fi
