#!/usr/bin/env bash
# Runs the real program on a Wayland display, where a program cannot place its own windows: a
# Weston compositor (its X11 back end, inside Xvfb) and SDL's Wayland driver. The program says in
# one line that it shows its screen in one window instead, and does: the compositor's output
# shows the 800 x 600 screen, pixel for pixel what the program shows on the headless backend
# (but where the compositor's pointer lies over it).
# SIGTERM ends it with status 0.
#   wayland_smoke.sh PATH/TO/ruvex
set -u
ruvex=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/x_common.sh"
need Xvfb weston xwininfo import convert compare

work_folder
fail() { echo "$*"; [[ -s $work/stderr ]] && cat "$work/stderr"; exit 1; }

start_xvfb 1024x768 || fail "Xvfb did not start"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
weston --backend=x11-backend.so --socket=wayland-ruvex --width=1024 --height=768 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
until_true 10 test -S "$work/runtime/wayland-ruvex" || fail "Weston did not start: $(cat "$work/weston.log")"
output=$(xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}')
[[ -n $output ]] || fail "no Weston output window"

mkdir -p "$work/c/sub"
touch "$work/c/file.txt"
# The compositor's libraries keep memory until the process ends; this run looks at the window only.
(cd "$work/c" && exec env -u DISPLAY WAYLAND_DISPLAY=wayland-ruvex SDL_VIDEODRIVER=wayland \
  ASAN_OPTIONS=detect_leaks=0 RUVEX_DRIVES="C=$work/c" "$ruvex" 2>"$work/stderr") &
ruvex_pid=$!

expected="ruvex: the wayland display cannot place windows: the screen is shown in one window (RUVEX_DESKTOP=screen)"
# The same program on the same tree without a display: the screen it must show (written again
# whenever it changes, so it runs until the comparison is done).
(cd "$work/c" && RUVEX_VIDEO=headless RUVEX_SCREENSHOT="$work/screen.png" RUVEX_DRIVES="C=$work/c" \
  exec "$ruvex" 2>>"$work/headless.err") &
headless_pid=$!
until_true 20 test -s "$work/screen.png" || fail "no headless screen: $(cat "$work/headless.err")"
# The screen in the compositor's output: the bounding box of the screen's background colour (the
# opening drops stray pixels of the wallpaper), cut out and compared with the headless screen.
shows_screen() {
  import -window "$output" "$work/output.png" 2>/dev/null || return 1
  local box
  box=$(convert "$work/output.png" -alpha off -fill white -opaque 'rgb(160,160,164)' -fill black \
    +opaque white -morphology Open Square:8 -format '%@' info: 2>/dev/null) || return 1
  [[ $box == 800x600+* ]] || return 1
  convert "$work/output.png" -alpha off -crop "$box" +repage "$work/shown.png" || return 1
  # The compositor draws its pointer into the output, where it may lie over the screen: up to
  # 32 x 32 pixels may differ.
  compare -metric AE "$work/shown.png" "$work/screen.png" null: 2>&1 | awk '{exit !($1 <= 32 * 32)}'
}
until_true 20 shows_screen || fail "the output does not show the program's screen"
kill -TERM "$headless_pid"; wait "$headless_pid"
headless_pid=
[[ $(grep -c '^ruvex:' "$work/stderr") == 1 && $(grep '^ruvex:' "$work/stderr") == "$expected" ]] ||
  fail "not the one line about the screen"

kill -TERM "$ruvex_pid"
until_true 10 sh -c "! kill -0 $ruvex_pid 2>/dev/null" || fail "still running after SIGTERM"
wait "$ruvex_pid"
status=$?
ruvex_pid=
[[ $status -eq 0 ]] || fail "SIGTERM: exit status $status"
echo "wayland smoke test passed"
