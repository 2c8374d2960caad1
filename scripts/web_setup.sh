#!/usr/bin/env bash
# Installs what the browser page's build and tests need, only what is missing:
# node with npm for the build, Debian's chromium and firefox-esr for the tests.
set -euo pipefail
# shellcheck source=packages.sh
source "$(dirname "$0")/packages.sh"
install_missing "${web_test_packages[@]}" nodejs npm
