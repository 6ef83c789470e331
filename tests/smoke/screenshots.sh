#!/usr/bin/env bash
# The README's screenshots can be made again: scripts/screenshot.sh, into a temporary folder,
# takes the main screen, the drive list open, the legend, the About box and the Stop dialog, each
# an 800 x 600 PNG.
#   screenshots.sh SOURCE_DIR BUILD_DIR
set -u
src=$1 build=$2
command -v file >/dev/null || { echo "file missing: skipped"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$src/scripts/screenshot.sh" "$build" "$out" >"$out/log" 2>&1 || { echo "screenshot.sh failed:"; cat "$out/log"; exit 1; }
cat "$out/log"
status=0
for shot in main drives legend about stop; do
  if [[ -e $out/$shot.png ]]; then
    file -b "$out/$shot.png" | grep -q '^PNG image data, 800 x 600' || { echo "$shot.png: $(file -b "$out/$shot.png")"; status=1; }
  else
    echo "no $shot.png"
    status=1
  fi
done
exit $status
