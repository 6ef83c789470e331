#!/usr/bin/env bash
# Every way a start can fail says so in exactly one line on stderr, whatever the environment
# holds: no line of a library's own (Wayland's client library complains of an unset
# XDG_RUNTIME_DIR when it is probed), and status 1. Each row runs the program in an environment
# of only what the row names (and the sanitizers' options).
#   startup_lines.sh PATH/TO/ruvex
set -u
ruvex=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c"
# SDL's session bus connection is memory the system library keeps (a sanitizer build's leak
# check would add its report, and its list of suppressions used).
LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(dirname "$(realpath "$0")")/../lsan.supp}:print_suppressions=0"

# A display number no server has: Xvfb's lock files name the ones in use.
free=987
while [[ -e /tmp/.X$free-lock || -e /tmp/.X11-unix/X$free ]]; do free=$((free + 1)); done

failed=0
# row "WHAT IS SET" EXPECTED-LINE-PREFIX [VAR=VALUE...]
row() {
  local what=$1 prefix=$2; shift 2
  (cd "$work/c" && env -i PATH="$PATH" HOME="$work" ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
    ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
    RUVEX_DRIVES="C=$work/c" "$@" "$ruvex" >"$work/stdout" 2>"$work/stderr")
  local status=$?
  local lines
  lines=$(wc -l <"$work/stderr")
  if [[ $status -ne 1 || $lines -ne 1 || $(head -c ${#prefix} "$work/stderr") != "$prefix" || -s $work/stdout ]]; then
    echo "FAILED: $what: status $status, $lines lines on stderr, expected one beginning \"$prefix\":"
    cat "$work/stderr" "$work/stdout"
    failed=1
  fi
}

row "nothing" 'ruvex: cannot open a window: no display (DISPLAY is not set)'
row "a display with no server" "ruvex: cannot reach the display DISPLAY=\":$free\"" DISPLAY=":$free"
row "a Wayland display, no XDG_RUNTIME_DIR" 'ruvex: cannot reach the Wayland display "wayland-9": XDG_RUNTIME_DIR' \
  WAYLAND_DISPLAY=wayland-9
row "both, no server, no XDG_RUNTIME_DIR" "ruvex: cannot reach the display DISPLAY=\":$free\"" \
  DISPLAY=":$free" WAYLAND_DISPLAY=wayland-9
row "a Wayland display that is not there" 'ruvex: cannot reach the display WAYLAND_DISPLAY="wayland-9"' \
  WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR="$work"
row "SDL_VIDEODRIVER=wayland alone" 'ruvex: cannot reach the Wayland display "wayland-0": XDG_RUNTIME_DIR' \
  SDL_VIDEODRIVER=wayland
row "SDL_VIDEODRIVER=x11 alone" 'ruvex: cannot open a window through SDL_VIDEODRIVER="x11"' SDL_VIDEODRIVER=x11
row "a bad backend" 'ruvex: RUVEX_VIDEO must be sdl or headless' RUVEX_VIDEO=sd1
row "a bad scale" 'ruvex: RUVEX_SCALE must be a whole number' RUVEX_SCALE=0 DISPLAY=":$free"
row "a bad drive map" 'ruvex: RUVEX_DRIVES: ' RUVEX_DRIVES="C" RUVEX_VIDEO=headless
# A drive map that can be lived with warns, but only once the start has got that far.
row "a drive without its folder, and no display" 'ruvex: cannot open a window: no display' \
  RUVEX_DRIVES="C=$work/c;D=$work/missing"
row "a screenshot with no folder" "ruvex: RUVEX_SCREENSHOT \"$work/none/shot.png\" cannot be written" \
  RUVEX_VIDEO=headless RUVEX_SCREENSHOT="$work/none/shot.png"
[[ $failed -eq 0 ]] && echo "every failed start said one line"
exit $failed
