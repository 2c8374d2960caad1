#!/usr/bin/env bash
# Installs what is missing, builds both programs with their manual pages and
# desktop files (ready for `cmake --install build`), and starts the window;
# --help and --version answer without a display.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup.sh
. scripts/build_steps.sh
configure_build
build_targets "$installable_target"
exec "./$build_folder/ui/routenkonverter" "$@"
