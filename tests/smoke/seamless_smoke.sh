#!/usr/bin/env bash
# Runs the real program in seamless mode (the default on X11) under Xvfb and uses it as a person
# would with xdotool, twice: on a bare X server at 96 dpi (scale 1), and on one at 192 dpi
# (scale 2, the display's own) with a real window manager, Openbox, started here. Each time:
# - one host window titled like the main window is at (100, 100) x scale, 386 x 309 x scale,
#   without decorations;
# - the drive popup opens as a second host window at (261, 345) x scale, an override-redirect
#   window that leaves the focus with the main window, and closes by every road: the button
#   again, a click elsewhere, a drive chosen with the mouse or with an arrow key and Enter,
#   Escape, and (with the window manager) another application taking the focus;
# - dragging the grip by (+100, +50) moves the host window by that much;
# - minimising hides it from the screen (into the window manager's keeping, or down to the
#   platform's icon on a bare server), restoring (from the window manager, as a taskbar does, or
#   by a double click on the icon) shows it again, pixel for pixel as it was;
# - the About box opens as a host window of its own, transient for the main window (and modal,
#   with the window manager); a click on the main window meanwhile does nothing, and the first
#   click on it after the About box closes is taken;
# - closing it ends the program with status 0: with the window manager's close key, or with the
#   drawn close box. The bare run then loses its X server: status 1 and one line.
#   seamless_smoke.sh PATH/TO/ruvex
set -u
ruvex=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/x_common.sh"
need Xvfb xdotool xwininfo xprop import compare xlogo

work_folder
fail() { echo "$run: $*"; [[ -s $work/stderr ]] && cat "$work/stderr"; exit 1; }

mkdir -p "$work/c/sub" "$work/d"
touch "$work/c/file.txt" "$work/c/second.txt" "$work/d/other.txt"


start_server() {  # start_server DPI WIDTHxHEIGHT
  start_xvfb "$2" "$1" || fail "Xvfb did not start"
}

start() {
  (cd "$work/c" && RUVEX_DRIVES="C=$work/c;D=$work/d" exec "$ruvex" 2>"$work/stderr") &
  ruvex_pid=$!
  main=$(timeout 20 xdotool search --sync --name '^Ruvex v1\.0a$' | head -n1)
  [[ -n $main ]] || fail "no window titled Ruvex v1.0a"
}

# geometry ID: "X Y WIDTH HEIGHT STATE" of a window as the X server has it.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} /Map State/ {m=$3} END {print x, y, w, h, m}'
}
is_at() { [[ $(geometry "$1") == "$2" ]]; }
expect_at() {  # expect_at WHAT ID "X Y W H STATE"
  until_true 5 is_at "$2" "$3" || fail "$1: at $(geometry "$2"), not $3"
}

popup() { xdotool search --name '^combo drop$' 2>/dev/null | head -n1; }
popup_gone() { [[ -z $(popup) ]]; }
# point X Y: the pointer to a point of the virtual screen (xdotool's --sync waits for a motion,
# which never comes when the pointer is there already).
point() {
  local x=$(($1 * s)) y=$(($2 * s))
  [[ $(xdotool getmouselocation) == "x:$x y:$y "* ]] || xdotool mousemove --sync "$x" "$y"
}
click() { point "$1" "$2"; xdotool click 1; }

open_popup() {  # the drop button: main window client (264, 230)
  click $((mx + 265)) $((my + 231))
  until_true 5 test -n "$(popup)" || fail "$1: the drive popup did not open"
}
closes_by() {  # closes_by WHAT: the popup is gone after the road taken
  until_true 5 popup_gone || fail "the drive popup stayed open after $1"
}

check_run() {
  start
  mx=100 my=100
  expect_at "main window" "$main" "$((100 * s)) $((100 * s)) $((386 * s)) $((309 * s)) IsViewable"
  if [[ -n ${wm_pid:-} ]]; then
    [[ $(xprop -id "$main" _NET_FRAME_EXTENTS) == *"= 0, 0, 0, 0" ]] ||
      fail "decorated: $(xprop -id "$main" _NET_FRAME_EXTENTS)"
  fi

  open_popup "the button"
  p=$(popup)
  expect_at "drive popup" "$p" "$((261 * s)) $((345 * s)) $((115 * s)) $((156 * s)) IsViewable"
  xwininfo -id "$p" | grep -q 'Override Redirect State: yes' || fail "the drive popup is managed"
  if [[ -n ${wm_pid:-} ]]; then
    [[ $(xdotool getwindowfocus) == "$main" ]] || fail "the drive popup took the focus"
  fi
  click $((mx + 265)) $((my + 231)); closes_by "the button again"
  open_popup "the button"; click $((mx + 60)) $((my + 60)); closes_by "a click on the file list"
  open_popup "the button"; click $((261 + 40)) $((345 + 30)); closes_by "choosing drive D with the mouse"
  open_popup "the button"; xdotool key Up Return; closes_by "choosing drive C with an arrow key and Enter"
  open_popup "the button"; xdotool key Escape; closes_by "Escape"
  if [[ -n ${wm_pid:-} ]]; then
    # The window manager gives a new application's window the focus.
    open_popup "the button"
    xlogo -geometry 100x100+$((width - 200))+0 &
    logo_pid=$!
    closes_by "another application taking the focus"
    kill "$logo_pid"; wait "$logo_pid" 2>/dev/null
    xdotool windowactivate --sync "$main"
  fi

  # The grip: main window client (30, 10).
  xdotool mousemove --sync $(((mx + 31) * s)) $(((my + 11) * s)) mousedown 1 \
    mousemove --sync $(((mx + 81) * s)) $(((my + 36) * s)) \
    mousemove --sync $(((mx + 131) * s)) $(((my + 61) * s)) mouseup 1
  mx=200 my=150
  expect_at "dragged by (+100, +50)" "$main" "$((200 * s)) $((150 * s)) $((386 * s)) $((309 * s)) IsViewable"

  import -window "$main" "$work/before.png" || fail "cannot read the window"
  click $((mx + 371)) $((my + 11))  # the minimise box
  if [[ -n ${wm_pid:-} ]]; then
    until_true 5 is_at "$main" "$((200 * s)) $((150 * s)) $((386 * s)) $((309 * s)) IsUnMapped" ||
      fail "minimised: still $(geometry "$main")"
    xdotool windowactivate "$main"
  else
    local icon_y=$((height / s - 72))
    expect_at "minimised to its icon" "$main" "$((8 * s)) $((icon_y * s)) $((76 * s)) $((52 * s)) IsViewable"
    point 40 $((icon_y + 20))
    xdotool click --repeat 2 --delay 60 1
  fi
  expect_at "restored" "$main" "$((200 * s)) $((150 * s)) $((386 * s)) $((309 * s)) IsViewable"
  sleep 0.2
  import -window "$main" "$work/after.png" || fail "cannot read the window"
  [[ $(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1) == 0 ]] ||
    fail "restored, but it does not show what it showed before"

  # The About box: a dialog of its own, transient for the main window, which waits meanwhile; the
  # first click on the main window after it closes is taken.
  click $((mx + 331)) $((my + 81))
  about=$(timeout 10 xdotool search --sync --onlyvisible --name '^About $' | head -n1)
  [[ -n $about ]] || fail "the About box did not open"
  expect_at "About box" "$about" "$(((mx + 20) * s)) $(((my + 70) * s)) $((222 * s)) $((216 * s)) IsViewable"
  [[ $(xprop -id "$about" WM_TRANSIENT_FOR) == *"# $(printf '0x%x' "$main")" ]] ||
    fail "the About box is not transient for the main window: $(xprop -id "$about" WM_TRANSIENT_FOR)"
  if [[ -n ${wm_pid:-} ]]; then
    xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the About box is not modal"
  fi
  import -window "$main" "$work/before.png" || fail "cannot read the window"
  click $((mx + 41)) $((my + 70))  # the second file, while the About box is open
  sleep 0.2
  import -window "$main" "$work/after.png" || fail "cannot read the window"
  [[ $(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1) == 0 ]] ||
    fail "a click on the main window went through the About box"
  click $((mx + 21 + 11)) $((my + 71 + 11))  # its close box
  until_true 5 sh -c "! xwininfo -id $about 2>/dev/null | grep -q IsViewable" || fail "the About box stayed open"
  click $((mx + 41)) $((my + 70))
  changed() {
    import -window "$main" "$work/after.png" &&
      [[ $(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1) != 0 ]]
  }
  until_true 5 changed || fail "the first click after the About box closed was lost"

  if [[ -n ${wm_pid:-} ]]; then
    xdotool key --clearmodifiers alt+F4  # Openbox's close key
  else
    click $((mx + 11)) $((my + 11))  # the drawn close box
  fi
  for _ in $(seq 250); do kill -0 "$ruvex_pid" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$ruvex_pid" 2>/dev/null && fail "still running after the close"
  wait "$ruvex_pid"
  status=$?
  ruvex_pid=
  [[ $status -eq 0 ]] || fail "closed with status $status"
  if grep -E '^ruvex:|Sanitizer|runtime error' "$work/stderr"; then fail "said more than nothing"; fi
}

run="bare X server, 96 dpi"
s=1 width=1024 height=768
start_server 96 1024x768
check_run
start
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
for _ in $(seq 250); do kill -0 "$ruvex_pid" 2>/dev/null || break; sleep 0.02; done
wait "$ruvex_pid"
status=$?
ruvex_pid=
expected="ruvex: lost the display $DISPLAY (X connection broken)"
[[ $status -eq 1 && $(<"$work/stderr") == "$expected" ]] || fail "X server killed: status $status"

if command -v openbox >/dev/null; then
  run="Openbox, 192 dpi"
  s=2 width=2048 height=1536
  start_server 192 2048x1536
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "Openbox did not start"
  check_run
else
  echo "openbox missing: the run with a window manager was skipped"
fi
echo "seamless smoke test passed"
