#!/usr/bin/env bash
# Times Ruvex against Midnight Commander in a folder of 1,000 files (bench/bench_mc.cpp says how
# each is timed): makes sure mc and xterm, the terminal that draws it, are installed (installing
# the Debian packages when run as root, else naming the command), builds the release tree of the
# benchmarks as the README says, and runs the benchmark. Both are needed by this benchmark alone:
# ./run and ./test never install them.
#   scripts/bench-mc.sh [BUILD_DIR] [-- bench_mc options, e.g. --runs 15]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-release
if [[ ${1:-} && $1 != -- ]]; then
  build=$1
  shift
fi
[[ ${1:-} == -- ]] && shift
missing=()
for tool in mc xterm; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "bench-mc: ${missing[*]} missing; install with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "bench-mc: installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
"$here/scripts/setup.sh" --tests "$build" -DCMAKE_BUILD_TYPE=Release -DRUVEX_TESTS=OFF -DRUVEX_BENCHMARKS=ON
cmake --build "$build" --target bench_mc
"$build/bench/bench_mc" "$@"
