#!/usr/bin/env bash
# Runs the real program in seamless mode under Xvfb beside other programs and checks that it
# stacks its windows as a good citizen of the desktop: it never lifts itself above another
# program's window on its own, and its own windows keep their order among themselves. Twice:
# - with a window manager, Openbox, started here:
#   - a window started after Ruvex stays in front of it; an xlogo that overlaps Ruvex, clicked,
#     comes to the front and stays there (three times, Ruvex clicked back in between);
#   - a second instance started at the same spot stays in front of the first; the About box of
#     the one in front shows above its owner, with the other instance behind both; and with the
#     focus in the other instance while the first is raised over it (as a raise key would), the
#     About box of the first still shows above it, and the other, which lost the focus, stays
#     behind;
# - on a bare X server: a window started after Ruvex stays in front; a press on a Ruvex window
#   that another client covers brings Ruvex's windows to the front in their own order: the drive
#   popup above the main window, then the legend above it, then the About box.
# "Stays" is checked once the program has done all it does about losing the focus (its drive
# popup, open at the time, has closed) and then answered a ping, and the window manager has
# handled what the program asked of it before (x_probe settle). Stacking is the X server's own,
# of the windows or their frames (x_probe stacking); where a foreign window overlaps Ruvex, the
# screen's pixels there are checked too.
#   stacking_smoke.sh PATH/TO/ruvex PATH/TO/x_probe
set -u
ruvex=$(realpath "$1")
probe=$(realpath "$2")
source "$(dirname "$(realpath "$0")")/x_common.sh"
need Xvfb xdotool import xlogo

work_folder
pids=()
fail() {
  echo "$run: $*"
  for f in "$work"/stderr.*; do [[ -s $f ]] && { echo "${f##*/}:"; cat "$f"; }; done
  exit 1
}

mkdir -p "$work/c/sub"
touch "$work/c/file.txt"


start_server() {
  start_xvfb 1024x768 96 || fail "Xvfb did not start"
}

# Openbox names its check window on the root early in its start, before it takes windows to
# manage (one mapped in between can be lost); once it has taken those already there, it gives
# that window the input focus.
wm_ready() {
  local check focus
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*$')
  focus=$(xdotool getwindowfocus 2>/dev/null)
  [[ -n $check && -n $focus ]] && ((focus == check))
}

# start NAME: a Ruvex instance; sets NAME_pid and NAME (its main window). Every instance's main
# window is at (100, 100), 386 x 309.
start() {
  (cd "$work/c" && RUVEX_DRIVES="C=$work/c" RUVEX_SCALE=1 exec "$ruvex" 2>"$work/stderr.$1") &
  local pid=$!
  pids+=("$pid")
  local main
  main=$(timeout 20 xdotool search --all --sync --pid "$pid" --name '^Ruvex v1\.0a$' | head -n1)
  [[ -n $main ]] || fail "$1: no window titled Ruvex v1.0a"
  printf -v "$1_pid" %s "$pid"
  printf -v "$1" %s "$main"
}

# logo NAME X Y: an xlogo of 200 x 200 at (X, Y), all green; sets NAME to its window.
logo() {
  xlogo -name "$1" -geometry "200x200+$2+$3" -bg '#00ff00' -fg '#00ff00' 2>/dev/null &
  pids+=($!)
  local window
  window=$(timeout 10 xdotool search --sync --onlyvisible --classname "^$1\$" | head -n1)
  [[ -n $window ]] || fail "$1 did not show"
  printf -v "$1" %s "$window"
}

# window_of PID TITLE: the shown window of that process with that title, if any.
window_of() { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1; }
popup_of() { window_of "$1" '^combo drop$'; }
gone() { [[ -z $("$@") ]]; }

# click X Y (xdotool's --sync waits for a motion, which never comes when the pointer is there
# already).
click() {
  [[ $(xdotool getmouselocation) == "x:$1 y:$2 "* ]] || xdotool mousemove --sync "$1" "$2"
  xdotool click 1
}

# order WHAT WINDOW...: the windows are stacked in this order, topmost first (a moment is
# allowed for the window manager to get there).
stacked() { [[ $("$probe" stacking "$@") == "$*" ]]; }
order() {
  until_true 5 stacked "${@:2}" ||
    fail "$1: stacked $("$probe" stacking "${@:2}"), not ${*:2} ($(names "${@:2}"))"
}
names() { local w; for w in "$@"; do printf '%s=%s ' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)"; done; }
# still_order WHAT MAIN... -- WINDOW...: once the programs of the MAIN windows and the window
# manager have settled (x_probe settle), the windows are stacked in this order.
still_order() {
  local what=$1; shift
  local settle=()
  while [[ $1 != -- ]]; do settle+=("$1"); shift; done
  shift
  "$probe" settle "${settle[@]}" || fail "$what: did not settle"
  stacked "$@" || fail "$what: stacked $("$probe" stacking "$@"), not $* ($(names "$@"))"
}

# pixel X Y: the screen's colour there.
pixel() { import -silent -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1; }
green_at() { [[ $(pixel "$1" "$2") == "#00FF00" ]]; }

# The main window's points on the screen: client (x, y) is (101 + x, 101 + y).
drop=(366 332)     # the drive popup's button
about=(432 182)    # the About button
pane=(301 381)     # the status pane, which opens the legend
about_close=(133 183)

quit_all() {
  local pid
  for pid in "$@"; do kill -TERM "$pid"; done
  for pid in "$@"; do
    for _ in $(seq 250); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
    kill -0 "$pid" 2>/dev/null && fail "still running after SIGTERM"
    wait "$pid"
    local status=$?
    [[ $status -eq 0 ]] || fail "ended with status $status"
  done
  if cat "$work"/stderr.* | grep -E '^ruvex:|Sanitizer|runtime error'; then fail "said more than nothing"; fi
  rm -f "$work"/stderr.*
}

if command -v openbox >/dev/null; then
  run="Openbox"
  start_server
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  until_true 10 wm_ready || fail "Openbox did not start"
  start a
  # A window started after Ruvex (which the window manager gives the focus) stays in front.
  click "${drop[@]}"
  until_true 5 test -n "$(popup_of "$a_pid")" || fail "the drive popup did not open"
  logo one 20 20  # over the main window's top left, from (100, 100) to (220, 220)
  until_true 5 gone popup_of "$a_pid" || fail "the drive popup stayed open when another program took the focus"
  still_order "a window started after Ruvex" "$a" -- "$one" "$a"
  green_at 160 160 || fail "a window started after Ruvex: the overlap shows $(pixel 160 160)"
  # Clicked, the other program's window comes to the front and stays there; clicked, Ruvex does.
  for try in 1 2 3; do
    click "${drop[@]}"
    until_true 5 test -n "$(popup_of "$a_pid")" || fail "try $try: the drive popup did not open"
    order "try $try: Ruvex clicked" "$a" "$one"
    click 50 50
    until_true 5 gone popup_of "$a_pid" || fail "try $try: the drive popup stayed open"
    still_order "try $try: xlogo clicked" "$a" -- "$one" "$a"
    green_at 160 160 || fail "try $try: xlogo clicked, but the overlap shows $(pixel 160 160)"
  done

  # A second instance at the same spot: it starts in front, and the first, which had the focus
  # and an open drive popup, stays behind.
  click "${drop[@]}"
  until_true 5 test -n "$(popup_of "$a_pid")" || fail "the drive popup did not open"
  start b
  until_true 5 gone popup_of "$a_pid" || fail "the drive popup stayed open when the second instance started"
  still_order "a second instance started" "$a" -- "$b" "$a" "$one"
  # The About box of the one in front: above it, the other instance behind.
  click "${about[@]}"
  about_b=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$b_pid" --name '^About $' | head -n1)
  [[ -n $about_b ]] || fail "the About box of the front instance did not open"
  still_order "the About box of the front instance" "$a" "$b" -- "$about_b" "$b" "$a"
  click "${about_close[@]}"
  until_true 5 gone window_of "$b_pid" '^About $' || fail "the About box stayed open"
  # The focus in the second instance, its drive popup open, and the first raised over it without
  # the focus: the About box of the first shows above it, and the second, losing the focus to
  # the first, stays behind.
  until_true 5 sh -c "xprop -root _NET_ACTIVE_WINDOW | grep -qi '$(printf '0x%x' "$b")\$'" ||
    fail "the second instance did not get the focus back: $(xprop -root _NET_ACTIVE_WINDOW)"
  click "${drop[@]}"
  until_true 5 test -n "$(popup_of "$b_pid")" || fail "the second instance's drive popup did not open"
  xdotool windowraise "$a"
  order "the first instance raised" "$a" "$b"
  click "${about[@]}"
  about_a=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$a_pid" --name '^About $' | head -n1)
  [[ -n $about_a ]] || fail "the About box of the first instance did not open"
  until_true 5 gone popup_of "$b_pid" || fail "the second instance's drive popup stayed open"
  still_order "the About box of the first instance, the second one losing the focus" "$a" "$b" -- \
    "$about_a" "$a" "$b"
  quit_all "$a_pid" "$b_pid"
  kill "$wm_pid" "$xvfb_pid"
  wait "$wm_pid" "$xvfb_pid" 2>/dev/null
  wm_pid= xvfb_pid=
else
  echo "openbox missing: the run with a window manager was skipped"
fi

run="bare X server"
start_server
start a
logo one 20 20
still_order "a window started after Ruvex" "$a" -- "$one" "$a"
green_at 160 160 || fail "a window started after Ruvex: the overlap shows $(pixel 160 160)"
# A press on the main window, active and partly covered, brings it to the front (the empty end
# of the file list, which does nothing).
click 200 300
order "the main window pressed" "$a" "$one"
green_at 160 160 && fail "the main window pressed, but the overlap still shows xlogo"
# The drive popup opens above it.
click "${drop[@]}"
until_true 5 test -n "$(popup_of "$a_pid")" || fail "the drive popup did not open"
order "the drive popup opened" "$(popup_of "$a_pid")" "$a" "$one"
click "${drop[@]}"
until_true 5 gone popup_of "$a_pid" || fail "the drive popup stayed open"
# The legend, over the main window's corner, and another xlogo over both: a press on the main
# window brings both back, the legend above it.
click "${pane[@]}"
legend=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$a_pid" --name '^iCon reference$' | head -n1)
[[ -n $legend ]] || fail "the legend did not open"
order "the legend opened" "$legend" "$a" "$one"
logo two 60 60
order "a second xlogo" "$two" "$legend" "$a" "$one"
click 200 330
order "the main window pressed under the legend" "$legend" "$a" "$two" "$one"
# The About box, and a third xlogo over everything: a press on the main window (which the About
# box disables) brings the About box, the legend and the main window to the front in their order.
click "${about[@]}"
about_a=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$a_pid" --name '^About $' | head -n1)
[[ -n $about_a ]] || fail "the About box did not open"
order "the About box opened" "$about_a" "$legend" "$a" "$two" "$one"
logo three 100 100
order "a third xlogo" "$three" "$about_a" "$legend" "$a" "$two" "$one"
click 450 390
order "the main window pressed under the About box" "$about_a" "$legend" "$a" "$three" "$two" "$one"
green_at 200 250 && fail "the main window pressed under the About box, but it shows xlogo"
click "${about_close[@]}"
until_true 5 gone window_of "$a_pid" '^About $' || fail "the About box stayed open"
quit_all "$a_pid"
echo "stacking smoke test passed"
