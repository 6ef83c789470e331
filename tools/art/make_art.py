#!/usr/bin/env python3
"""Draws every bitmap, icon and cursor of Ruvex and writes them into resources/art/.

    python3 tools/art/make_art.py [--out DIR] [--preview DIR]

The files are committed, so the build never runs this. After writing, the script reads each file
back and checks the pixels that the program's drawing and hit-testing code relies on (caption
boxes, frame lines, button rings, transparency), and stops with an error if one is wrong.
--preview DIR also writes a PNG copy of every picture, four times enlarged, for looking at.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import formats  # noqa: E402
import pictures  # noqa: E402
import checks  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREVIEW_SCALE = 4


def write_if_changed(path, data):
    """Writes data unless the file already holds exactly it, so rerunning touches nothing."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)
    return True


def encode_all():
    """(file name, bytes) of every picture."""
    files = []
    for name, draw in pictures.BITMAPS.items():
        files.append((name + ".bmp", formats.bmp_bytes(draw())))
    for name, draw in pictures.ICONS.items():
        files.append((name + ".ico", formats.ico_bytes(draw())))
    cursor, hot_x, hot_y = pictures.quest_cursor()
    files.append(("QUEST.cur", formats.cur_bytes(cursor, hot_x, hot_y)))
    return files


def decoded_rows(file_name, data):
    if file_name.endswith(".bmp"):
        return formats.read_bmp(data)[2]
    if file_name.endswith(".ico"):
        return formats.read_ico(data)[2]
    return formats.read_cur(data)[4]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "resources", "art"))
    parser.add_argument("--preview", metavar="DIR", help="also write 4x PNG copies here")
    args = parser.parse_args(argv)

    files = encode_all()
    checks.check_files(dict(files))

    os.makedirs(args.out, exist_ok=True)
    changed = [n for n, data in files if write_if_changed(os.path.join(args.out, n), data)]
    print("make_art: %d files, %d changed, in %s" % (len(files), len(changed), args.out))

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for name, data in files:
            png = formats.png_bytes(decoded_rows(name, data), PREVIEW_SCALE)
            write_if_changed(os.path.join(args.preview, name.replace(".", "_") + ".png"), png)
        print("make_art: previews in %s" % args.preview)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
