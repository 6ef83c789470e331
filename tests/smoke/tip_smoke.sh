#!/usr/bin/env bash
# The tip over a cut name in the real program, seamless on a bare X server (Xvfb, 96 dpi): the
# pointer resting on a file list row whose name the list cuts brings up an override-redirect host
# window of its own below the pointer, which a move onto another cut row moves along and a click
# takes away, leaving the main window the only one and the click's row selected.
#   tip_smoke.sh PATH/TO/ruvex
set -u
ruvex=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/x_common.sh"
need Xvfb xdotool xwininfo

work_folder
fail() { echo "$*"; [[ -s $work/stderr ]] && cat "$work/stderr"; exit 1; }

mkdir -p "$work/c"
touch "$work/c/\$(touch PWNED) a name that the list cuts.txt" "$work/c/second name, also too long to show.txt"

start_xvfb 800x600 96 || fail "Xvfb did not start"

(cd "$work/c" && RUVEX_DRIVES="C=$work/c" exec "$ruvex" 2>"$work/stderr") &
ruvex_pid=$!
main=$(timeout 20 xdotool search --sync --name '^Ruvex v1\.0a$' | head -n1)
[[ -n $main ]] || fail "no window titled Ruvex v1.0a"

mapped() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && xwininfo -id "$id" |
      awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
  done
}
has_window_at() { mapped | grep -qx "$1 $2"; }
count_is() { [[ $(mapped | wc -l) -eq $1 ]]; }

# The file list's first row is at (129, 151) on the screen, 16 pixels a row; the tip's top left
# corner is at the pointer, 20 pixels below it.
xdotool mousemove --sync 170 159
xdotool mousemove --sync 172 160
until_true 5 has_window_at 172 180 || fail "no tip below the pointer: windows at $(mapped | tr '\n' ';')"
echo "the tip: a host window of its own at (172, 180)"
xdotool mousemove --sync 172 176
until_true 5 has_window_at 172 196 || fail "the tip did not follow to the second row: $(mapped | tr '\n' ';')"
echo "a move onto the next cut row: the tip at (172, 196)"
xdotool click 1
until_true 5 count_is 1 || fail "the tip stays after a click: $(mapped | tr '\n' ';')"
echo "a click: the tip gone, the main window alone"
kill -TERM "$ruvex_pid"
wait "$ruvex_pid"
ruvex_pid=
exit 0
