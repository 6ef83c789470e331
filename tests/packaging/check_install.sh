#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that exactly the expected files arrive (the
# icons at their sizes), and starts the installed program from there: --version, then a run on
# the headless backend that draws its screen and ends with status 0 on SIGTERM.
#   check_install.sh BUILD_DIR VERSION
set -u
build=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v file >/dev/null || { echo "file missing: skipped"; exit 77; }
work=$(mktemp -d)
cleanup() {
  [[ -n ${pid:-} ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
diff <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) "$here/installed_files.txt" >"$work/diff" ||
  fail "installed files differ from installed_files.txt (< installed, > expected):$(echo; cat "$work/diff")"
echo "installed into a temporary prefix: $(wc -l <"$here/installed_files.txt") files, as expected"
for png in "$prefix"/share/icons/hicolor/*/apps/ruvex.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")  # 16x16
  file -b "$png" | grep -q "^PNG image data, ${size/x/ x }, 8-bit/color RGBA" ||
    fail "$png: $(file -b "$png"), not a ${size} RGBA PNG"
done
echo "icons: $(cd "$prefix/share/icons/hicolor" && echo */ | tr -d /)"

out=$("$prefix/bin/ruvex" --version) || fail "installed ruvex --version failed"
[[ $out == "ruvex $version" ]] || fail "installed ruvex --version said \"$out\", not \"ruvex $version\""
echo "installed ruvex --version: $out"

mkdir -p "$work/c/sub"
touch "$work/c/file.txt"
(cd "$work/c" && RUVEX_VIDEO=headless RUVEX_SCREENSHOT="$work/screen.png" RUVEX_DRIVES="C=$work/c" \
  exec "$prefix/bin/ruvex" 2>"$work/stderr") &
pid=$!
for _ in $(seq 200); do [[ -s $work/screen.png ]] && break; sleep 0.05; done
[[ -s $work/screen.png ]] || fail "the installed program drew no screen: $(cat "$work/stderr")"
kill -TERM "$pid"
wait "$pid"
code=$?
pid=
[[ $code -eq 0 ]] || fail "the installed program ended with status $code: $(cat "$work/stderr")"
file -b "$work/screen.png" | grep -q '^PNG image data, 800 x 600' || fail "screen: $(file -b "$work/screen.png")"
echo "installed ruvex ran headless, drew its 800 x 600 screen and ended with status 0 on SIGTERM"
