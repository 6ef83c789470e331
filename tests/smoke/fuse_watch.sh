#!/usr/bin/env bash
# The lists follow a folder of a FUSE file system, whose changes underneath inotify does not
# report: a bindfs mount of a scratch folder, and the program tests of that case run on it in
# the screen and in seamless mode. Skipped (77) where there is no /dev/fuse, no bindfs, or the
# mount is refused.
#   fuse_watch.sh TEST_PROGRAM
set -euo pipefail
test_program=$1
if [[ ! -c /dev/fuse ]]; then
  echo "fuse_watch: no /dev/fuse here; skipped"
  exit 77
fi
if ! command -v bindfs >/dev/null; then
  echo "fuse_watch: bindfs is not installed (scripts/setup.sh --tests installs it); skipped"
  exit 77
fi
work=$(mktemp -d /tmp/ruvex-fuse-XXXXXX)
mkdir "$work/under" "$work/mount"
if ! bindfs "$work/under" "$work/mount" 2>"$work/why"; then
  echo "fuse_watch: mounting was refused ($(tr '\n' ' ' <"$work/why")); skipped"
  rm -rf "$work"
  exit 77
fi
unmount() {
  fusermount -u "$work/mount" 2>/dev/null || fusermount3 -u "$work/mount" 2>/dev/null || umount "$work/mount" || true
  rm -rf "$work"
}
trap unmount EXIT
for desktop in screen seamless; do
  echo "fuse_watch: RUVEX_DESKTOP=$desktop"
  RUVEX_DESKTOP=$desktop RUVEX_TEST_FUSE_UNDER=$work/under RUVEX_TEST_FUSE_MOUNT=$work/mount \
    "$test_program" --gtest_filter='FollowDiskTest.AFuseFolderIsCheckedOnceASecond' >"$work/out" 2>&1 ||
    { cat "$work/out"; exit 1; }
  grep -q '\[  PASSED  \] 1 test' "$work/out" || { cat "$work/out"; exit 1; }
done
