#!/usr/bin/env bash
# Makes the README's screenshots, docs/screenshots/*.png: the real program on the headless
# backend in a small demo tree, taken through each of its screens by tools/screenshots (the main
# screen, the drive list open, the legend, the About box, the Stop dialog); a screen that this
# build does not have is skipped and said so.
#   scripts/screenshot.sh [BUILD_DIR [OUTPUT_DIR]]
# The golden pictures of every screen, tests/golden/{screen,seamless}/, which ctest compares with
# what the program shows: made again, or checked against them (or the ones in GOLDEN_DIR), each
# difference named by its first wrong pixel and kept in OUTPUT_DIR (by default
# BUILD_DIR/test-output/golden) as NAME-{expected,actual,diff}.png.
#   scripts/screenshot.sh --golden [BUILD_DIR]
#   scripts/screenshot.sh --check [BUILD_DIR [OUTPUT_DIR [GOLDEN_DIR]]]
#
# Nothing of the machine it runs on shows in the pictures: the demo tree is made afresh, its
# names, sizes and permissions fixed, under a drive letter (the folder it lies in never shows);
# the screen size is fixed; the clock is the tool's own. The fonts are the host's (the packages
# scripts/setup.sh installs): other versions of them draw other pixels.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=readme
case ${1:-} in
  --golden | --check) mode=${1#--}; shift ;;
esac
build=$(cd "${1:-$here/build}" && pwd)
case $mode in
  readme) out=${2:-$here/docs/screenshots} ;;
  golden) out= ;;
  check) out=${2:-$build/test-output/golden} ;;
esac
goldens=${3:-$here/tests/golden}
cmake --build "$build" --target ruvex_screenshots >/dev/null
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
umask 022
mkdir -p "$demo/c/projects/"{games,tools,notes,src}
cd "$demo/c/projects"
printf 'hello\n' > readme.txt
head -c 48213 /dev/zero > setup.exe
head -c 1536 /dev/zero > config.sys
touch .profile
chmod 444 readme.txt
sizes=(5120 2417 730 8812 1093 3366)
for name in budget.xls letter.doc paint.bmp report.txt todo.txt notes.wri; do
  head -c "${sizes[0]}" /dev/zero > "$name"
  sizes=("${sizes[@]:1}")
done
tool=$build/tools/ruvex_screenshots
export RUVEX_DRIVES="C=$demo/c;D=$demo"
unset RUVEX_SCREENSHOT RUVEX_SCALE
if [[ $mode == readme ]]; then
  mkdir -p "$out"
  unset RUVEX_DESKTOP
  exec "$tool" "$out"
fi
export RUVEX_SCREEN=800x600
status=0
for desktop in screen seamless; do
  golden=$goldens/$desktop
  if [[ $mode == golden ]]; then
    mkdir -p "$golden"
    RUVEX_DESKTOP=$desktop "$tool" --golden "$golden" || status=1
  else
    RUVEX_DESKTOP=$desktop "$tool" --check "$golden" "$out/$desktop" || status=1
  fi
done
exit $status
