#!/usr/bin/env bash
# Installs what the build and the tests need, only what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-translations-l10n qt6-qpa-plugins
  libqscintilla2-qt6-dev libqscintilla2-qt6-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils openbox mawk fonts-liberation fonts-dejavu-core
  clang libfuzzer-14-dev libclang-rt-14-dev
  librsvg2-bin desktop-file-utils appstream shared-mime-info libxml2-utils man-db dpkg-dev file lintian libglib2.0-bin
  fuse3 fusefat exfat-fuse exfatprogs dosfstools acl attr
)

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
