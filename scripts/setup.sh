#!/usr/bin/env bash
# Shared set-up of ./run and ./test: makes sure the Debian packages the build needs are present
# (installing them when run as root), then configures and builds one build tree. With --tests it
# makes sure of the test tools as well.
#   scripts/setup.sh [--tests] BUILD_DIR [cmake options...]
# CMAKE_BUILD_PARALLEL_LEVEL, when set, is the number of jobs the build runs (else one per processor).
set -euo pipefail

# What building and running the program need: the compiler and build tools, the host libraries'
# development files, and the fonts it draws with.
build_packages=(
  cmake g++ make pkg-config
  libfreetype-dev libfontconfig1-dev libharfbuzz-dev libfribidi-dev libsdl2-dev libx11-dev libpng-dev
  fonts-liberation2 xfonts-75dpi
)
# What the tests and benchmarks add: their libraries (the X damage and test extensions' for the
# benchmark that follows a terminal's window), clang for the fuzz build (its runtime, the
# one of the installed clang's version, is added below), an X server, a window manager and a
# Wayland compositor with the tools that drive and read them, the art's generator, the
# validators and packaging tools of the install checks, the faces the text pictures are drawn
# with (tests/golden/text/packages.txt names their versions), and a FUSE file system to mount
# (bindfs) for the lists that follow a folder whose changes are not reported.
test_packages=(
  libgtest-dev libbenchmark-dev libxdamage-dev libxtst-dev
  clang
  xvfb xauth xdotool imagemagick openbox x11-utils x11-apps weston libgl1-mesa-dri
  python3
  desktop-file-utils appstream man-db dpkg-dev file
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  bindfs
)

tests=0
if [[ ${1:-} == --tests ]]; then
  tests=1
  shift
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The major version of the clang the fuzz build runs, or of the one the package clang installs
# when there is none yet; empty when neither is known.
clang_major() {
  if command -v clang >/dev/null; then
    clang --version | sed -n -E 's/.*clang version ([0-9]+).*/\1/p' | head -1
  else
    apt-cache depends clang 2>/dev/null | sed -n -E 's/^ *Depends: clang-([0-9]+)$/\1/p' | head -1
  fi
}

updated=0
# Installs those of the packages given that are missing, or names them and stops when not root.
ensure() {
  local missing=() p
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "ruvex: missing packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "ruvex: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if ((!updated)); then
    apt-get update -qq
    updated=1
  fi
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

packages=("${build_packages[@]}")
if ((tests)); then
  packages+=("${test_packages[@]}")
  major=$(clang_major)
  [[ -n $major ]] && packages+=("libclang-rt-$major-dev")
fi
ensure "${packages[@]}"
if ((tests)) && [[ -z $major ]]; then
  # clang has only now been installed: its version names its runtime.
  major=$(clang_major)
  [[ -n $major ]] || { echo "ruvex: cannot tell the version of clang" >&2; exit 1; }
  ensure "libclang-rt-$major-dev"
fi

build_dir=$1
shift
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$(dirname "$0")/.." -B "$build_dir" "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
