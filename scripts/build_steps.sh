# The build both run.sh and test.sh make, sourced by them and by
# scripts/package.sh: one build folder, one configuration, and the target
# that holds everything an installation takes.

build_folder=build
installable_target=installable

# Rebuilds on the same machine reuse earlier objects where ccache is installed;
# paths count from the checkout, so another clone of it hits the same cache.
compiler_launcher=()
if command -v ccache >/dev/null; then
  compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CCACHE_BASEDIR=$(pwd -P)
  export CCACHE_BASEDIR
fi

configure_build() {
  cmake -S . -B "$build_folder" -G Ninja -DCMAKE_BUILD_TYPE=Release "${compiler_launcher[@]}" "$@"
}

# Builds the given targets, all of them when none is given.
build_targets() {
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build "$build_folder" -j "$(nproc)" "${targets[@]}"
}
