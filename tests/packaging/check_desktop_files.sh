#!/usr/bin/env bash
# The desktop entry, the AppStream metainfo and the manual page pass their validators, and the
# README's settings table, the manual page and --help name the same settings.
#   check_desktop_files.sh SOURCE_DIR BUILD_DIR RUVEX
set -u
src=$1 build=$2 ruvex=$3
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
status=0
fail() { echo "$*"; status=1; }

if out=$(desktop-file-validate "$src/packaging/ruvex.desktop" 2>&1) && [[ -z $out ]]; then
  echo "desktop-file-validate ruvex.desktop: no complaints"
else
  fail "desktop-file-validate ruvex.desktop: $out"
fi

# The component is named after its desktop entry and program, "ruvex": the project has no
# domain of its own to name it by in reverse, so that one warning is only noted.
if out=$(appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
           "$build/packaging/ruvex.metainfo.xml" 2>&1); then
  echo "appstreamcli validate ruvex.metainfo.xml: $(tail -n1 <<<"$out")"
else
  fail "appstreamcli validate ruvex.metainfo.xml:$(echo; echo "$out")"
fi

# man reports the formatter's warnings on stderr and still exits 0.
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$build/packaging/ruvex.1" 2>&1 >/dev/null)
if [[ $? -eq 0 && -z $out ]]; then
  echo "man --warnings ruvex.1: no warnings"
else
  fail "man --warnings ruvex.1:$(echo; echo "$out")"
fi

names() { grep -o 'RUVEX_[A-Z]*' | sort -u | tr '\n' ' '; }
readme=$(sed -n '/^## Settings/,/^## /p' "$src/README.md" | grep '^| `RUVEX_' | names)
page=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$build/packaging/ruvex.1" | grep -A1 '^\.TP' | names)
help=$("$ruvex" --help | names)
if [[ -n $readme && $readme == "$page" && $readme == "$help" ]]; then
  echo "the same settings in the README, the manual page and --help: $readme"
else
  fail "the settings differ: README [$readme], manual page [$page], --help [$help]"
fi
exit $status
