# What the smoke tests of the real windows share; sourced at the top of each. start_xvfb needs
# the script's $work (work_folder makes it).

# need TOOL...: skips the test (ctest's code 77) when a tool it drives is not installed.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
  done
}

# until_true SECONDS CMD...: runs CMD every 20 ms until it succeeds or the time is up.
until_true() {
  local tries=$(($1 * 50)); shift
  for ((i = 0; i < tries; i++)); do "$@" && return 0; sleep 0.02; done
  return 1
}

# start_xvfb WIDTHxHEIGHT [DPI]: an X server of the test's own, which takes clients once it has
# written its display number (-displayfd) and never resets when a client leaves (-noreset, or
# it refuses the next one for a while). Sets xvfb_pid and DISPLAY; false when it did not start.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -noreset ${2:+-dpi "$2"} -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  until_true 5 test -s "$work/display" || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
}

# work_folder: makes $work, a folder of the test's own, and at the exit takes down what the test
# started, by the variables it keeps their pids in: ruvex_pid, headless_pid and every pid of the
# array pids killed outright (a program a failed step left may no longer answer SIGTERM), then
# logo_pid, wm_pid, weston_pid and xvfb_pid asked to end; then removes $work.
work_folder() {
  work=$(mktemp -d)
  trap take_down EXIT
}
take_down() {
  local pid
  for pid in ${ruvex_pid:-} ${headless_pid:-} ${pids[@]:-}; do kill -KILL "$pid" 2>/dev/null; done
  for pid in ${logo_pid:-} ${wm_pid:-} ${weston_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
