#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program on the headless backend in a small demo tree,
# the virtual screen written as PNG once it has drawn itself.
#   scripts/screenshot.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
ruvex=${1:-$here/build}/ruvex
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
mkdir -p "$demo/c/projects/"{games,tools,notes,src}
cd "$demo/c/projects"
printf 'hello\n' > readme.txt
head -c 48213 /dev/zero > setup.exe
head -c 1536 /dev/zero > config.sys
touch .profile
chmod 444 readme.txt
for name in budget.xls letter.doc paint.bmp report.txt todo.txt notes.wri; do
  head -c $((RANDOM % 9000)) /dev/zero > "$name"
done
RUVEX_VIDEO=headless RUVEX_SCREENSHOT="$demo/screen.png" RUVEX_DRIVES="C=$demo/c;D=$demo" \
  timeout -s TERM 3 "$ruvex" || true
cp "$demo/screen.png" "$here/docs/screenshot.png"
echo "wrote docs/screenshot.png"
