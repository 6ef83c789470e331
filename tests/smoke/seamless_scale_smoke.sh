#!/usr/bin/env bash
# Runs the real program in seamless mode under Xvfb at a scale that fits the display and at one
# that does not. The display is 1760 x 1000 with a work area (_NET_WORKAREA, as a desktop with a
# panel sets it) of 1760 x 800. At scale 4 the main window (1544 x 1236) is larger than that, and
# so is the About box (888 x 864), but for the work area only: each gets one warning line, said
# once however often the window is presented or shown again, and the program runs on, ending
# with status 0. At scale 1 it says nothing.
#   seamless_scale_smoke.sh PATH/TO/ruvex
set -u
ruvex=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/x_common.sh"
need Xvfb xdotool xprop

work_folder
fail() { echo "scale $s: $*"; [[ -s $work/stderr ]] && cat "$work/stderr"; exit 1; }

mkdir -p "$work/c"
touch "$work/c/file.txt"


s=-
start_xvfb 1760x1000 96 || fail "Xvfb did not start"
xprop -root -f _NET_WORKAREA 32cccc -set _NET_WORKAREA "0, 0, 1760, 800" || fail "cannot set the work area"

# click X Y: the middle of a point of the virtual screen.
click() {
  local x=$(($1 * s + s / 2)) y=$(($2 * s + s / 2))
  [[ $(xdotool getmouselocation) == "x:$x y:$y "* ]] || xdotool mousemove --sync "$x" "$y"
  xdotool click 1
}
about_shown() { [[ -n $(xdotool search --onlyvisible --name '^About $' 2>/dev/null) ]]; }
about_gone() { ! about_shown; }
# The About box opens by its button (main window client point (331, 81)) and closes by its
# close box.
about_twice() {
  for _ in 1 2; do
    click 432 182
    until_true 10 about_shown || fail "the About box did not open"
    click 132 182
    until_true 5 about_gone || fail "the About box did not close"
  done
}
warnings() { grep -c '^ruvex:' "$work/stderr"; }

run() {  # run SCALE: starts the program, shows the About box twice, ends it with SIGTERM
  s=$1
  (cd "$work/c" && RUVEX_SCALE=$s RUVEX_DRIVES="C=$work/c" exec "$ruvex" 2>"$work/stderr") &
  ruvex_pid=$!
  [[ -n $(timeout 20 xdotool search --sync --onlyvisible --name '^Ruvex v1\.0a$' | head -n1) ]] ||
    fail "no window titled Ruvex v1.0a"
  # The main window's line comes before it shows.
  main_warnings=$(warnings)
  about_twice
  kill -TERM "$ruvex_pid"
  for _ in $(seq 250); do kill -0 "$ruvex_pid" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$ruvex_pid" 2>/dev/null && fail "still running after SIGTERM"
  wait "$ruvex_pid"
  local status=$?
  ruvex_pid=
  [[ $status -eq 0 ]] || fail "ended with status $status"
  if grep -E 'Sanitizer|runtime error' "$work/stderr"; then fail "see above"; fi
}

run 1
[[ $(warnings) -eq 0 ]] || fail "a warning though every window fits"

run 4
expected='ruvex: warning: RUVEX_SCALE=4 makes the window "Ruvex v1.0a" 1544x1236 pixels, larger than the display'"'"'s 1760x800; it cannot be seen whole
ruvex: warning: RUVEX_SCALE=4 makes the window "About " 888x864 pixels, larger than the display'"'"'s 1760x800; it cannot be seen whole'
[[ $main_warnings -eq 1 ]] || fail "$main_warnings lines when the main window showed, not 1"
[[ $(grep '^ruvex:' "$work/stderr") == "$expected" ]] || fail "not the two warning lines, each once:"
echo "seamless scale smoke test passed"
