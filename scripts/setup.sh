#!/usr/bin/env bash
# Installs what the build and the tests need, only what is missing; --web
# also what the browser's core, page and their tests need, in the same
# single apt-get run.
set -euo pipefail
# shellcheck source=packages.sh
source "$(dirname "$0")/packages.sh"

wanted=("${desktop_packages[@]}")
if [ "${1:-}" = --web ]; then
  wanted+=("${web_core_packages[@]}" "${web_test_packages[@]}" nodejs npm)
fi
install_missing "${wanted[@]}"
