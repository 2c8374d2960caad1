#!/usr/bin/env bash
# Builds the Debian packages into build/paket from the build run.sh makes,
# without running the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
. scripts/build_steps.sh
configure_build
build_targets "$installable_target"
cpack -G DEB --config "$build_folder/CPackConfig.cmake" -B "$build_folder/paket"
