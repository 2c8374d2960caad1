#!/usr/bin/env bash
# Installs what is missing, builds both programs with their manual pages and
# desktop files (ready for `cmake --install build`), and starts the window;
# --help and --version answer without a display.
set -euo pipefail
cd "$(dirname "$0")"

. scripts/build_steps.sh
# What the set-up and the build say goes to standard error: standard output
# is the program's, so that `./run.sh --version` prints the version alone.
{
  ./scripts/setup.sh
  configure_build
  build_targets "$installable_target"
} >&2
exec "./$build_folder/ui/routenkonverter" "$@"
