#!/usr/bin/env bash
# Runs the real program under Xvfb, in seamless mode and with its screen in one window, and gives
# each window that the user can move a flick with xdotool: the press, several moves without
# waiting for them to arrive and the release, all in one command. Each time the window must end
# where the button came up, showing what it showed before, and the next click must reach what is
# under it:
# - the About box, by its grip: then its close box closes it (the main window takes clicks again);
# - the Stop dialog of a file that cannot be started, by its caption: then its button closes it;
# - the main window, by its grip: then its About button opens the About box beside it.
# Where a window is, is read from the screen: the pixels at its new place must be the ones it
# showed at its old place.
#   flick_smoke.sh PATH/TO/ruvex
set -u
ruvex=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/x_common.sh"
need Xvfb xdotool xwininfo import compare

work_folder
fail() { echo "$mode: $*"; [[ -s $work/stderr ]] && cat "$work/stderr"; exit 1; }

# until_true SECONDS CMD...: runs CMD every 50 ms until it succeeds or the time is up.

mkdir -p "$work/c"
echo "not a program" >"$work/c/notes.txt"  # no execute bit: the Stop dialog says why

start_xvfb 1024x768 || { echo "Xvfb did not start"; exit 1; }

# Places below are on the virtual screen; ox, oy is where the host shows its corner.
# grab NAME X Y W H: that rectangle of the screen as NAME.png.
grab() {
  import -window root -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage "$work/$1.png" 2>/dev/null
}
same() { [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) == 0 ]]; }
# settled NAME X Y W H: the rectangle shows the same twice in a row; NAME.png holds it.
settled() {
  grab "$1.prev" "$2" "$3" "$4" "$5" && sleep 0.1 && grab "$1" "$2" "$3" "$4" "$5" && same "$1.prev" "$1"
}
# shows NAME X Y W H: the rectangle shows exactly NAME.png.
shows() { grab now "$2" "$3" "$4" "$5" && same now "$1"; }
differs() { grab now "$2" "$3" "$4" "$5" && ! same now "$1"; }
# The pointer to a point (xdotool's --sync waits for a motion, which never comes when the
# pointer is there already), then a click.
point() {
  local x=$((ox + $1)) y=$((oy + $2))
  [[ $(xdotool getmouselocation) == "x:$x y:$y "* ]] || xdotool mousemove --sync "$x" "$y"
}
click() { point "$1" "$2"; xdotool click 1; }
# flick X Y DX DY: the press at (X, Y), five moves on to (X + DX, Y + DY), the release there.
flick() {
  local args=() i
  for i in 1 2 3 4 5; do args+=(mousemove $((ox + $1 + $3 * i / 5)) $((oy + $2 + $4 * i / 5))); done
  point "$1" "$2"
  xdotool mousedown 1 "${args[@]}" mouseup 1
}

# The main window at (100, 100), 386 x 309; its About button's hot spot at client (327, 77);
# the About box at (120, 170), 222 x 216, its grip at client (30, 10) and its close box at
# (10, 10), one pixel inside its border; the Stop dialog at (237, 168), 234 x 117, its caption's
# middle row at y 179 and its button's centre at (354, 259); the first file's row at (186, 159).
open_about() {  # open_about X Y: the main window's corner; the box opens at its place beside it
  click $(($1 + 331)) $(($2 + 81))
  until_true 5 differs main.$1 $(($1 + 20)) $(($2 + 70)) 222 216 || fail "the About box did not open"
  until_true 5 settled about $(($1 + 20)) $(($2 + 70)) 222 216 || fail "the About box did not settle"
}

check_mode() {
  mode=$1
  (cd "$work/c" && RUVEX_DESKTOP=$mode RUVEX_SCALE=1 RUVEX_DRIVES="C=$work/c" exec "$ruvex" 2>"$work/stderr") &
  ruvex_pid=$!
  local main
  main=$(timeout 20 xdotool search --sync --name '^Ruvex v1\.0a$' | head -n1)
  [[ -n $main ]] || fail "no window titled Ruvex v1.0a"
  ox=0 oy=0
  if [[ $mode == screen ]]; then
    eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "ox=" $4} /Absolute upper-left Y/ {print "oy=" $4}')"
  fi
  until_true 5 settled main 100 100 386 309 || fail "the main window did not settle"
  grab main.100 120 170 222 216  # what the About box covers, and uncovers when it goes

  # The About box by its grip, by (+100, +50); then its close box at the new place.
  open_about 100 100
  flick 151 181 100 50
  until_true 5 shows about 220 220 222 216 || fail "the flicked About box is not where the button came up"
  click 231 231
  until_true 5 shows main.100 120 170 222 216 || fail "the About box left a mark where it was"
  until_true 5 differs about 220 220 222 216 || fail "the click on the close box did not close the About box"
  open_about 100 100  # the main window takes clicks again: the box is gone, not only moved
  click 131 181
  until_true 5 shows main.100 120 170 222 216 || fail "the About box did not close the second time"

  # The Stop dialog by its caption; then its button at the new place.
  grab main.stop 237 168 234 117
  point 186 159
  xdotool click --repeat 2 --delay 60 1
  until_true 5 differs main.stop 237 168 234 117 || fail "the Stop dialog did not open"
  until_true 5 settled stop 237 168 234 117 || fail "the Stop dialog did not settle"
  flick 277 179 100 50
  until_true 5 shows stop 337 218 234 117 || fail "the flicked Stop dialog is not where the button came up"
  click 454 309
  until_true 5 differs stop 337 218 234 117 || fail "the click on its button did not close the Stop dialog"
  open_about 100 100  # the main window takes clicks again
  click 131 181
  until_true 5 shows main.100 120 170 222 216 || fail "the About box did not close after the Stop dialog"

  # The main window by its grip; then its About button at the new place.
  until_true 5 settled main 100 100 386 309 || fail "the main window did not settle again"
  flick 131 111 100 50
  until_true 5 shows main 200 150 386 309 || fail "the flicked main window is not where the button came up"
  if [[ $mode == seamless ]]; then
    local at
    at=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
    [[ $at == "200 150" ]] || fail "the main window's host window is at $at, not 200 150"
  fi
  grab main.200 220 220 222 216
  open_about 200 150
  until_true 5 shows about 220 220 222 216 || fail "the About box of the moved main window is not beside it"
  click 231 231
  until_true 5 shows main.200 220 220 222 216 || fail "the About box beside the moved main window did not close"

  kill -TERM "$ruvex_pid"
  for _ in $(seq 200); do kill -0 "$ruvex_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$ruvex_pid" 2>/dev/null && fail "still running after SIGTERM"
  wait "$ruvex_pid"
  local status=$?
  ruvex_pid=
  [[ $status -eq 0 ]] || fail "ended with status $status"
  if grep -E '^ruvex:|Sanitizer|runtime error' "$work/stderr"; then fail "said more than nothing"; fi
}

check_mode seamless
check_mode screen
echo "flick smoke test passed"
