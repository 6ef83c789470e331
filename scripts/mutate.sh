#!/usr/bin/env bash
# Plants one-line faults in the code, one at a time, and runs the whole suite against each: a
# fault that no test catches is a survivor, printed with what it changed. The faults are kept in
# lists beside this script (scripts/mutations/*.txt), one record each:
#
#   @ path/of/the/file.cpp
#   - the text as the code has it (it must occur exactly once in the file)
#   + the text with the fault in it
#   # what a user would see, or why it matters (optional, printed with a survivor)
#
# The build is a tree of its own, made like ./test's (sanitizers on), so that a fault that is
# undefined behaviour is caught as such; the source is always put back, also on Ctrl+C.
#   scripts/mutate.sh [LIST...]            every list, or the ones named
#   MUTATE_BUILD=DIR scripts/mutate.sh     another build tree (default build-mutate)
# Exit status: 0 when every fault was caught, 1 when one survived, 2 when a record is stale (its
# text is not in its file exactly once) or the unchanged code does not build and pass.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${MUTATE_BUILD:-$here/build-mutate}
jobs=$(nproc 2>/dev/null || echo 2)
lists=("$@")
((${#lists[@]})) || lists=("$here"/scripts/mutations/*.txt)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DRUVEX_SANITIZE=ON -DRUVEX_BENCHMARKS=OFF >/dev/null || exit 2

# build_and_test: 0 when everything builds and every test passes.
build_and_test() {
  cmake --build "$build" -j "$jobs" >"$build/mutate-build.log" 2>&1 || return 1
  (cd "$build" && ctest -j "$jobs" --timeout 120 --stop-on-failure >"$build/mutate-test.log" 2>&1)
}

echo "the code as it is: building and testing..."
build_and_test || { echo "the unchanged code does not build and pass: see $build/mutate-*.log"; exit 2; }

saved="" saved_file=""
restore() { [[ -n $saved_file ]] && cp "$saved" "$saved_file" && saved_file=""; }
trap 'restore; exit 130' INT TERM
trap 'restore' EXIT
saved=$(mktemp)

# apply FILE OLD NEW: puts the fault in; 1 when OLD is not in FILE exactly once.
apply() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
path, old, new = sys.argv[1:4]
text = open(path, encoding="utf-8", errors="surrogateescape").read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w", encoding="utf-8", errors="surrogateescape").write(text.replace(old, new, 1))
PY
}

total=0 caught=0 survivors=0 stale=0
run_one() {  # run_one FILE OLD NEW NOTE
  local file=$1 old=$2 new=$3 note=$4
  total=$((total + 1))
  cp "$here/$file" "$saved" && saved_file=$here/$file
  if ! apply "$here/$file" "$old" "$new"; then
    echo "STALE    $file: \"$old\" is not in it exactly once"
    stale=$((stale + 1))
    restore
    return
  fi
  if build_and_test; then
    echo "SURVIVED $file: \"$old\" -> \"$new\"${note:+ ($note)}"
    survivors=$((survivors + 1))
  else
    caught=$((caught + 1))
    local by
    by=$(grep -m1 -E '^[[:space:]]*[0-9]+ - ' "$build/mutate-test.log" | sed -E 's/^[[:space:]]*[0-9]+ - //; s/ \(Failed\)$//')
    [[ -z $by ]] && by="the build"
    echo "caught   $file: \"$new\" by $by"
  fi
  restore
}

for list in "${lists[@]}"; do
  file="" old="" new="" note=""
  flush() { [[ -n $file && -n $old ]] && run_one "$file" "$old" "$new" "$note"; old="" new="" note=""; }
  while IFS= read -r line || [[ -n $line ]]; do
    case $line in
      "@ "*) flush; file=${line#@ } ;;
      "- "*) [[ -n $old ]] && flush; old=${line#- } ;;
      "+ "*) new=${line#+ } ;;
      "+") new="" ;;
      "# "*) [[ -n $old ]] && note=${line#\# } ;;
    esac
  done <"$list"
  flush
done
# Leaves the build tree as the code is.
restore
cmake --build "$build" -j "$jobs" >/dev/null 2>&1
echo "$total faults: $caught caught, $survivors survived, $stale stale"
((stale)) && exit 2
((survivors)) && exit 1
exit 0
