#!/usr/bin/env bash
# Every screen and dialog of the program, in the screen and in seamless mode, is what the golden
# pictures of tests/golden show, pixel for pixel (scripts/screenshot.sh --check; differences are
# kept in BUILD_DIR/test-output/golden). And the check does fail: on a copy of the goldens with
# one pixel changed, one picture gone and one that no screen makes, it names each.
#   golden_screens.sh SOURCE_DIR BUILD_DIR
set -u
src=$1 build=$2
status=0
"$src/scripts/screenshot.sh" --check "$build" "$build/test-output/golden" || status=1
((status == 0)) || { echo "scripts/screenshot.sh --golden makes them again, where the change is meant"; exit 1; }

command -v convert >/dev/null || { echo "convert (ImageMagick) missing: the check of the check skipped"; exit 0; }
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$src/tests/golden/." "$copy/"
convert "$copy/screen/about.png" -fill '#123456' -draw 'point 150,200' "PNG24:$copy/screen/about.png"
rm "$copy/seamless/legend.owned.png"
cp "$copy/screen/main.png" "$copy/screen/gone.png"
log=$copy/log
if "$src/scripts/screenshot.sh" --check "$build" "$copy/out" "$copy" >"$log" 2>&1; then
  echo "the check passed goldens that differ:"; cat "$log"; exit 1
fi
for line in "about: first wrong pixel at (150, 200): expected #123456, actual #" \
            "legend.owned: no golden picture" \
            "gone.png: no screen makes it any more"; do
  grep -qF "$line" "$log" || { echo "the check did not say: $line"; cat "$log"; status=1; }
done
for kept in about-expected.png about-actual.png about-diff.png; do
  [[ -s $copy/out/screen/$kept ]] || { echo "no $kept kept"; status=1; }
done
exit $status
