#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack, looks at its file list and its
# dependencies, then installs and removes it with dpkg in a scratch root (its own file tree and
# package database, copied from this machine's so that dependencies are checked against what is
# installed here): the files arrive, and after the removal nothing is left.
#   check_package.sh BUILD_DIR VERSION
set -u
build=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || fail "cpack failed:$(echo; cat "$work/cpack.log")"
deb=$(echo "$work"/out/ruvex_"$version"_*.deb)
[[ -f $deb ]] || fail "no package ruvex_${version}_*.deb:$(echo; ls "$work/out")"
echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort >"$work/files"
diff "$work/files" "$here/installed_files.txt" >"$work/diff" ||
  fail "the package's files differ from installed_files.txt (< package, > expected):$(echo; cat "$work/diff")"
echo "files (under /usr):"
sed 's/^/  /' "$work/files"

# The copyright file is the project's licence in Debian's format, its text line for line.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/ruvex/copyright >"$work/copyright" 2>/dev/null ||
  fail "the package has no /usr/share/doc/ruvex/copyright"
grep -qx 'License: MIT' "$work/copyright" || fail "the copyright file names no MIT licence"
sed -n '/^Permission is hereby granted/,$p' "$here/../../LICENSE" | sed 's/^$/./; s/^/ /' >"$work/license"
sed -n '/^ Permission is hereby granted/,$p' "$work/copyright" | diff - "$work/license" >"$work/diff" ||
  fail "the copyright file's licence text is not LICENSE's:$(echo; cat "$work/diff")"
echo "copyright: MIT, the text of LICENSE"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
# The libraries the program links, as dpkg-shlibdeps finds them, and the font it draws with.
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for p in libsdl2-2.0-0 libfreetype6 libfontconfig1 libharfbuzz0b libfribidi0 libpng16-16 libx11-6 libc6 libstdc++6 fonts-liberation2; do
  grep -qxF "$p" <<<"$names" || fail "Depends lacks $p"
done
# The faces of the characters the list font lacks.
for p in fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji; do
  tr ',' '\n' <<<"$recommends" | sed 's/^ *//; s/ .*//' | grep -qxF "$p" || fail "Recommends lacks $p"
done

root=$work/root admin=$work/admin
mkdir -p "$root" "$admin/info" "$admin/updates" "$admin/triggers"
cp /var/lib/dpkg/status "$admin/status"
touch "$admin/available"
dpkg_scratch() {
  # The copied database lists packages without their file lists; dpkg warns once for each.
  dpkg --instdir="$root" --admindir="$admin" --force-not-root --log=/dev/null "$@" 2>&1 |
    grep -v 'files list file for package' >>"$work/dpkg.log"
  return "${PIPESTATUS[0]}"
}
dpkg_scratch -i "$deb" || fail "dpkg -i failed:$(echo; cat "$work/dpkg.log")"
[[ -x $root/usr/bin/ruvex && -f $root/usr/share/applications/ruvex.desktop ]] || fail "dpkg -i installed no program"
dpkg --admindir="$admin" -s ruvex 2>/dev/null | grep -q '^Status: install ok installed' ||
  fail "dpkg does not list ruvex as installed"
echo "dpkg -i into a scratch root: installed, $(find "$root" -type f | wc -l) files"
dpkg_scratch -r ruvex || fail "dpkg -r failed:$(echo; cat "$work/dpkg.log")"
left=$(cd "$root" && find . -mindepth 1)
[[ -z $left ]] || fail "dpkg -r left behind:$(echo; echo "$left")"
dpkg --admindir="$admin" -s ruvex >/dev/null 2>&1 && fail "dpkg still knows ruvex after dpkg -r"
echo "dpkg -r: removed, nothing left in the scratch root, not in the database"
