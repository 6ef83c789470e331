#!/usr/bin/env bash
# Draws the program's art anew into a temporary folder, which runs the drawing script's geometry
# checks (sizes, caption hot spots, edges, the pixels the code relies on), and compares every
# file with the committed one: the art in resources/art/ is exactly what its source makes.
#   check_art.sh SOURCE_DIR
set -u
src=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$src/tools/art/make_art.py" --out "$out" >/dev/null || exit 1
status=0
for f in "$src"/resources/art/*; do
  name=$(basename "$f")
  cmp -s "$f" "$out/$name" || { echo "resources/art/$name differs from what tools/art makes"; status=1; }
done
for f in "$out"/*; do
  [[ -e $src/resources/art/$(basename "$f") ]] || { echo "tools/art makes $(basename "$f"), which is not committed"; status=1; }
done
[[ $status -eq 0 ]] && echo "art: checks passed, committed files are what the source makes"
exit $status
