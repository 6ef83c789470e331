#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/CMakeLists.txt, with clang) into build-fuzz and runs each of them
# for RUNS executions (ten million unless given), one after the other, from its seed corpus in
# fuzz/corpus/NAME; what a run learns is kept in build-fuzz/corpus/NAME for the next run, and a
# crash is written to build-fuzz/crash-NAME-*. Prints each target's executions and speed.
#   scripts/fuzz.sh [RUNS [NAME...]]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10000000}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(rc_script dib icon dialog_template dos_path wildcard collate text_layout)
fi
cmake -S "$here/fuzz" -B "$here/build-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$here/build-fuzz" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for name in "${targets[@]}"; do
  mkdir -p "$here/build-fuzz/corpus/$name"
  log="$here/build-fuzz/fuzz-$name.log"
  start=$SECONDS
  if "$here/build-fuzz/fuzz_$name" -runs="$runs" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$here/build-fuzz/crash-$name-" \
      "$here/build-fuzz/corpus/$name" "$here/fuzz/corpus/$name" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "fuzz_$name: ${executed:-?} executions in $((SECONDS - start)) s, $result"
done
exit $status
