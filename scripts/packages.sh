# The Debian packages each part needs, and the one way to install what is
# missing of them; sourced by the set-up scripts.

# The desktop programs, their build and their tests.
desktop_packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-translations-l10n qt6-qpa-plugins
  libqscintilla2-qt6-dev libqscintilla2-qt6-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils openbox mawk fonts-liberation fonts-dejavu-core
  clang libfuzzer-14-dev libclang-rt-14-dev
  librsvg2-bin desktop-file-utils appstream shared-mime-info libxml2-utils man-db dpkg-dev file lintian libglib2.0-bin
  fuse3 fusefat exfat-fuse exfatprogs dosfstools acl attr
)
# The browser's core: clang for wasm32-wasi with its C and C++ libraries.
web_core_packages=(clang-14 lld-14 libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 wasi-libc)
# The browser page's tests.
web_test_packages=(chromium firefox-esr)

# Installs the named packages that are not installed yet, with one
# apt-get update before; node, npm and the browsers count as there when the
# machine has them from elsewhere (its own Node 20, a browser of its own).
install_missing() {
  local p missing=()
  for p in "$@"; do
    case $p in
      nodejs) command -v node >/dev/null && continue ;;
      npm) command -v npm >/dev/null && continue ;;
      chromium | firefox-esr) command -v "$p" >/dev/null && continue ;;
    esac
    [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == *"install ok installed"* ]] || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installiere: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
