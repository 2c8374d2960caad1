#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a user's `cmake --install` would,
# and builds the MIME cache there as the desktop's package manager does.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
update-mime-database "$prefix/share/mime" 2>/dev/null
echo "Installiert nach $prefix."
