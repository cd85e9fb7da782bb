#!/usr/bin/env bash
# Shared by ./play and ./test: installs the missing Debian packages, configures and builds (Release), which also
# generates the data. Quick and quiet on a second run.
set -euo pipefail

BUILD_PACKAGES=(build-essential cmake pkg-config gettext
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev libstb-dev libinih-dev)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils xxd python3 desktop-file-utils appstream dpkg-dev)
# The fuzz targets (./test runs them briefly, ./fuzz for longer) need these: libFuzzer and the sanitizers' run
# time come with clang.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
FUZZ_TARGETS=(fuzz_bitmap fuzz_mesh fuzz_replay fuzz_highscore fuzz_kept_index fuzz_wave fuzz_catalog fuzz_settings fuzz_seeds)

missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || echo "$pkg"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  # shellcheck disable=SC2086
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq $missing >/dev/null
  else
    echo "These Debian packages are missing. Run as root:" >&2
    echo "  apt-get install -y $(echo $missing)" >&2
    exit 1
  fi
}

build_release() {
  if [ ! -f build/release/CMakeCache.txt ]; then
    cmake --preset release >/dev/null
  fi
  cmake --build --preset release
}

# The fuzz targets and their data, built with clang in build/fuzz (the "fuzz" preset). Configured every time: the
# targets are built by name, and a build folder made before a target was added would not know it.
build_fuzz() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target "${FUZZ_TARGETS[@]}"
}
