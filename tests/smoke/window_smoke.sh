#!/usr/bin/env bash
# Runs the real program with its screen in one real window (RUVEX_DESKTOP=screen) under Xvfb and
# uses it as a person would with xdotool: the window appears titled after the main window, with
# the program's icon (the build's 32 x 32 export of the same art, read back through xprop), a
# click on the drawn close box ends the
# program with status 0, and SIGTERM ends a second run with status 0 as well. A third run loses
# its X server: it ends at once with status 1 and one line that says so.
#   window_smoke.sh PATH/TO/ruvex PATH/TO/32x32/ruvex.png
set -u
ruvex=$1
icon=$2
source "$(dirname "$(realpath "$0")")/x_common.sh"
need Xvfb xdotool xprop convert

work_folder

start_xvfb 1024x768 || { echo "Xvfb did not start"; exit 1; }
export RUVEX_DESKTOP=screen

mkdir -p "$work/tree/sub"
touch "$work/tree/file.txt"

start() {
  (cd "$work/tree" && RUVEX_SCALE=${scale:-1} RUVEX_DRIVES="C=$work/tree" exec "$ruvex" 2>"$work/stderr") &
  ruvex_pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Ruvex v1\.0a$' | head -n1)
  [[ -n $window ]] || { echo "no window titled Ruvex v1.0a"; cat "$work/stderr"; exit 1; }
}

finish() {  # finish WHAT [STATUS]: waits up to 10 s for the program and checks its status
  for _ in $(seq 200); do kill -0 "$ruvex_pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$ruvex_pid" 2>/dev/null; then echo "$1: still running"; exit 1; fi
  wait "$ruvex_pid"
  status=$?
  ruvex_pid=
  [[ $status -eq ${2:-0} ]] || { echo "$1: exit status $status"; cat "$work/stderr"; exit 1; }
}

quiet() {  # a program that ended well said nothing of its own and no sanitizer spoke up
  if grep -E '^ruvex:|Sanitizer|runtime error' "$work/stderr"; then echo "$1: see above"; exit 1; fi
}

# The window's icon as the window manager reads it: width, height, then one ARGB value per pixel.
start
expected=$(convert "$icon" -depth 8 rgba:- | od -An -v -tu1 |
  awk '{for (i = 1; i <= NF; i++) b[n++] = $i}
       END {printf "32, 32"; for (i = 0; i < n; i += 4) printf ", %.0f", b[i+3] * 16777216 + b[i] * 65536 + b[i+1] * 256 + b[i+2]}')
actual=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //')
[[ $actual == "$expected" ]] || { echo "the window's icon is not the program's: ${actual:0:80}..."; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# The main window's client area starts at (101, 101) of the virtual screen; the close box's hot
# spot covers client (3..18, 3..18).
xdotool mousemove --sync $((X + 111)) $((Y + 111)) click 1
finish "close box"
quiet "close box"

start
kill -TERM "$ruvex_pid"
finish "SIGTERM"
quiet "SIGTERM"

# A scale that makes the window larger than the display: it opens, with one warning line.
scale=2 start
kill -TERM "$ruvex_pid"
finish "scale 2 on a 1024x768 display"
if [[ $(grep -c '^ruvex:' "$work/stderr") -ne 1 ]] || grep -qE 'Sanitizer|runtime error' "$work/stderr" ||
   ! grep -q '^ruvex: warning: RUVEX_SCALE=2 makes the window 1600x1200 pixels' "$work/stderr"; then
  echo "scale 2: not the one warning line:"; cat "$work/stderr"; exit 1
fi

# A window too large to make: one line that says so, not one that asks for a display.
(cd "$work/tree" && RUVEX_SCREEN=4000x3000 RUVEX_SCALE=16 "$ruvex" 2>"$work/stderr")
status=$?
if [[ $status -ne 1 || $(grep -c '^ruvex:' "$work/stderr") -ne 1 ]] || ! grep -q 'lower RUVEX_SCALE' "$work/stderr" ||
   grep -q 'set DISPLAY' "$work/stderr"; then
  echo "too large a window: status $status and not the one line:"; cat "$work/stderr"; exit 1
fi

start
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
finish "X server killed" 1  # the platform's status for a lost display
expected="ruvex: lost the display $DISPLAY (X connection broken)"
if [[ $(<"$work/stderr") != "$expected" || $(wc -l <"$work/stderr") -ne 1 ]]; then
  echo "X server killed: stderr is not the one line \"$expected\":"
  cat "$work/stderr"
  exit 1
fi
echo "window smoke test passed"
