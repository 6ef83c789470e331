#!/usr/bin/env bash
# Makes the README's screenshots, docs/screenshots/*.png: the real program on the headless
# backend in a small demo tree, taken through each of its screens by tools/screenshots (the main
# screen, the drive list open, the legend, the About box, the Stop dialog); a screen that this
# build does not have is skipped and said so.
#   scripts/screenshot.sh [BUILD_DIR [OUTPUT_DIR]]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$here/docs/screenshots}
cmake --build "$build" --target ruvex_screenshots >/dev/null
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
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
mkdir -p "$out"
RUVEX_DRIVES="C=$demo/c;D=$demo" "$build/tools/ruvex_screenshots" "$out"
