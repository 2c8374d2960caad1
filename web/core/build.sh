#!/usr/bin/env bash
# Builds the browser's core into the given folder: rte-core.wasm and
# rte-core.mjs, the ES module with that WebAssembly inside. scripts/web.sh
# installs the compilers first.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-build-web}

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CCACHE_BASEDIR=$(pwd -P)
  export CCACHE_BASEDIR
fi
cmake -S web/core -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$(pwd -P)/web/core/wasm32-wasi.cmake" "${launcher[@]}" >/dev/null
cmake --build "$out/wasm" -j "$(nproc)"
cp "$out/wasm/rte-core.wasm" "$out/rte-core.wasm"
node web/core/embed_wasm.mjs "$out/rte-core.wasm" web/core/rte_core.mjs "$out/rte-core.mjs"
echo "Geschrieben: $out/rte-core.mjs"
