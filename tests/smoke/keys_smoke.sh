#!/usr/bin/env bash
# The keyboard alone drives the real program, seamless on a bare X server and in screen mode:
# keys typed by xdotool reach the focused control through the host's keyboard. From start, Tab
# and Shift+Tab to the directory list, type-ahead and Enter down two directories, Shift+Tab to
# the file list, a letter and Enter start a program there (which writes a file), Backspace goes
# up, Alt+Down and Enter change the drive, and Alt+F4 ends Ruvex with status 0.
#   keys_smoke.sh PATH/TO/ruvex
set -u
ruvex=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/x_common.sh"
need Xvfb xdotool

work_folder
fail() { echo "$mode: $*"; [[ -s $work/stderr ]] && cat "$work/stderr"; exit 1; }

mkdir -p "$work/c/w/projects/tools" "$work/c/w/photos" "$work/d/music"
printf '#!/bin/sh\ntouch "$0.ran"\n' >"$work/c/w/projects/tools/run.sh"
chmod +x "$work/c/w/projects/tools/run.sh"

start_xvfb 1024x768 96 || fail "Xvfb did not start"

keys() { xdotool key --delay 60 "$@"; }
for mode in seamless screen; do
  rm -f "$work/c/w/projects/tools/run.sh.ran"
  (cd "$work/c/w" && RUVEX_DESKTOP=$mode RUVEX_DRIVES="C=$work/c;D=$work/d" exec "$ruvex" 2>"$work/stderr") &
  ruvex_pid=$!
  main=$(timeout 20 xdotool search --sync --name '^Ruvex v1\.0a$' | head -n1)
  [[ -n $main ]] || fail "no window titled Ruvex v1.0a"
  xdotool windowfocus --sync "$main" 2>/dev/null
  sleep 0.3
  # The first Tab: the directory list (which shows the focus at start) to the drive field; back.
  keys Tab shift+Tab p r o Return
  sleep 1.2  # a pause: the next letter begins a new prefix
  keys t Return shift+Tab r Return
  until_true 10 test -e "$work/c/w/projects/tools/run.sh.ran" || fail "the program was not started by keys"
  echo "$mode: Tab, type-ahead and Enter started a program two directories down"
  keys BackSpace Tab BackSpace Tab alt+Down Down Return
  sleep 0.5
  keys alt+F4
  for _ in $(seq 250); do kill -0 "$ruvex_pid" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$ruvex_pid" 2>/dev/null && fail "still running after Alt+F4"
  wait "$ruvex_pid"
  status=$?
  ruvex_pid=
  [[ $status -eq 0 ]] || fail "ended with status $status"
  echo "$mode: Alt+F4 ended Ruvex with status 0"
done
exit 0
