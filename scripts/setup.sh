#!/usr/bin/env bash
# Shared set-up of ./run and ./test: makes sure the Debian packages the build needs are present
# (installing them when run as root), then configures and builds one build tree.
#   scripts/setup.sh BUILD_DIR [cmake options...]
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang libclang-rt-14-dev
  libfreetype-dev libfontconfig1-dev libsdl2-dev libx11-dev libpng-dev
  libgtest-dev libbenchmark-dev
  fonts-liberation2 xfonts-75dpi
  xvfb xdotool xauth imagemagick openbox x11-utils x11-apps weston libgl1-mesa-dri
  python3
  desktop-file-utils appstream man-db dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "ruvex: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "ruvex: missing packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build_dir=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$(dirname "$0")/.." -B "$build_dir" "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
