#!/usr/bin/env bash
# Redraws the program's bitmaps, icons and cursor into resources/art/ (they are committed, so the
# build itself needs no Python). Extra arguments go to the drawing script, e.g. --preview /tmp/art.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 tools/art/make_art.py "$@"
