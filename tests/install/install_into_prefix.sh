#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a user's `cmake --install` would,
# and builds the MIME and desktop entry caches there as the package manager's
# triggers do for the Debian package.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
update-mime-database "$prefix/share/mime" 2>/dev/null
update-desktop-database "$prefix/share/applications"
echo "Installed into $prefix."
