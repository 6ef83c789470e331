#!/usr/bin/env bash
# Links each static library of the project alone (tests/layers/library_links.cmake): all of its
# objects, with only the libraries it declares in CMake and what the toolchain links by default.
# For a library that does not link, names each symbol left undefined, where it is used and which
# of the project's libraries defines it.
#   check_library_links.sh BUILD_DIR LIBRARIES_FILE SOURCE_DIR [MAKE]
# LIBRARIES_FILE has a line "library<TAB>check target<TAB>archive<TAB>declared;libraries" each.
# With MAKE (a Makefile build tree) each check is linked alone, without a check of the libraries
# it links, which the tree has built already.
set -u
build=$1
list=$2
source=$3
make=${4:-}
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mapfile -t rows <"$list"

# The symbols an archive defines, demangled, one a line (kept for the next question).
defined_in() {  # archive
  local cache
  cache=$scratch/$(basename "$1").defined
  if [[ ! -e $cache ]]; then
    nm -C --defined-only "$1" 2>/dev/null | sed -n -E 's/^[0-9a-f]+ [A-Za-z] //p' | sort -u >"$cache"
  fi
  cat "$cache"
}

for row in "${rows[@]}"; do
  IFS=$'\t' read -r library target archive declared <<<"$row"
  if [[ -n $make ]]; then
    output=$("$make" -C "$build" "$target/fast" 2>&1)
    linked=$?
  else
    output=$(cmake --build "$build" --target "$target" 2>&1)
    linked=$?
  fi
  if ((linked == 0)); then
    echo "$library: links with what it declares"
    continue
  fi
  status=1
  declared=${declared//;/ }
  echo "$library does not link with only what it declares (${declared:-nothing}):"
  # ld: "WHERE: undefined reference to `SYMBOL'", WHERE a source line or an object's section.
  undefined=$(grep -E "undefined reference to \`" <<<"$output" |
              sed -E "s/^.*ld: //; s/: undefined reference to \`(.*)'\$/\t\1/; s#$source/##g" |
              sort -t $'\t' -k2,2 -u)
  if [[ -z $undefined ]]; then
    echo "$output"
    continue
  fi
  while IFS=$'\t' read -r where symbol; do
    owners=""
    for other in "${rows[@]}"; do
      IFS=$'\t' read -r other_library _ other_archive _ <<<"$other"
      [[ $other_library == "$library" ]] && continue
      if defined_in "$other_archive" | grep -Fxq -- "$symbol"; then
        owners+=" $other_library"
      fi
    done
    if [[ -n $owners ]]; then
      echo "  $where: uses $symbol, defined in${owners}, which $library does not link"
    else
      echo "  $where: uses $symbol, defined in none of the project's libraries"
    fi
  done <<<"$undefined"
done
((status == 0)) && echo "library links: every library links with only what it declares"
exit $status
