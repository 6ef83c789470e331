#!/usr/bin/env bash
# Checks the include graph of the source tree:
# - program files include only the platform's public headers (win16.h, win16_program.h), headers
#   of the program's own folders and the C++ standard library;
# - no platform file includes a program header;
# - a platform module reaches another only through its interface header <module>/<name>.h
#   (host/sdl/sdl.h for host/sdl/), or any header of the shared modules core/ and formats/; the
#   rest of a module (its state.h first) is its own;
# - no file includes by a path that climbs out of its folder ("../");
# - neither the program's folders nor the platform's modules include each other in a cycle.
#   check_includes.sh SOURCE_DIR
set -u
cd "$1" || exit 2
program_folders=(common shell browser details skin msgdlg resources app)
program_pattern=$(IFS='|'; echo "${program_folders[*]}")
status=0
fail() { echo "$*"; status=1; }

# Prints "file<TAB>kind<TAB>name" for each include of the files given; kind is q or a.
includes() {
  grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$@" 2>/dev/null |
    sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1\tq\t\2/;
            s/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*)>.*/\1\ta\t\2/'
}

# The module of a platform file: its folder under platform/, with host/ split in its backends.
platform_module() {
  local rest=${1#platform/}
  case $rest in
    host/*/*) echo "${rest%%/*}/$(cut -d/ -f2 <<<"$rest")" ;;
    */*) echo "${rest%%/*}" ;;
    *) echo "" ;;
  esac
}

program_files=$(find "${program_folders[@]}" -name '*.cpp' -o -name '*.h' 2>/dev/null)
platform_files=$(find platform -name '*.cpp' -o -name '*.h')
program_edges=()
platform_edges=()

while IFS=$'\t' read -r file kind name; do
  [[ -n $file ]] || continue
  from=${file%%/*}
  if [[ $kind == a ]]; then
    [[ $name == */* || $name == *.* ]] && fail "$file: <$name> is not the standard library"
    continue
  fi
  case $name in
    win16.h|win16_program.h) continue ;;
  esac
  to=${name%%/*}
  if [[ $name == */* && $to =~ ^($program_pattern)$ && $name != *..* ]]; then
    [[ $to != "$from" ]] && program_edges+=("$from $to")
  else
    fail "$file: \"$name\" is not a program header or the platform's public header"
  fi
done < <(includes $program_files)

# What a module may include any header of: the public headers and the shared modules.
shared_modules=(include core formats)
shared_pattern=$(IFS='|'; echo "${shared_modules[*]}")

while IFS=$'\t' read -r file kind name; do
  [[ -n $file ]] || continue
  if [[ $name == ../* || $name == */../* ]]; then
    fail "$file: \"$name\" climbs out of its folder"
    continue
  fi
  to=${name%%/*}
  if [[ $kind == q && $to =~ ^($program_pattern)$ && -e $name ]]; then
    fail "$file: includes the program header \"$name\""
    continue
  fi
  from=$(platform_module "$file")
  [[ $name == */* && -e platform/$name ]] || continue
  to=$(platform_module "platform/$name")
  [[ -n $from && -n $to && $from != "$to" ]] || continue
  platform_edges+=("$from $to")
  interface="$to/${to##*/}.h"
  if [[ ! $to =~ ^($shared_pattern)$ && $name != "$interface" ]]; then
    fail "$file: \"$name\" is private to $to/; another module includes only \"$interface\""
  fi
done < <(includes $platform_files)

check_cycles() {  # name, edges...
  local what=$1
  shift
  if ! printf '%s\n' "$@" | sort -u | tsort >/dev/null 2>"${TMPDIR:-/tmp}/tsort.$$"; then
    fail "the $what include each other in a cycle:"
    cat "${TMPDIR:-/tmp}/tsort.$$"
  fi
  rm -f "${TMPDIR:-/tmp}/tsort.$$"
}
check_cycles "program's folders" "${program_edges[@]}"
check_cycles "platform's modules" "${platform_edges[@]}"

[[ $status -eq 0 ]] && echo "include graph: layers kept, modules reached through their interfaces, no cycles"
exit $status
