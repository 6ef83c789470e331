"""File formats for the art: 4-bit device-independent bitmaps, 16-colour icons, monochrome cursors,
and PNG previews. Standard library only.

Pictures arrive as a Canvas (raster.py): a grid of colour indices 0-15, or None where an icon or
cursor is transparent. Every writer has a reader beside it, so the generator can check what it
actually wrote rather than what it meant to write.
"""

import struct
import zlib

# The sixteen standard colours in the order of the standard 16-colour table, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

INFO_HEADER_SIZE = 40
FILE_HEADER_SIZE = 14


def _row_bytes(width, bits):
    """Bytes per stored row: rows are padded to a multiple of four bytes."""
    return ((width * bits + 31) // 32) * 4


def _color_table(entries):
    # Each entry is stored blue, green, red, reserved.
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in entries)


def _pack_4bit(canvas, transparent_index=0):
    """Bottom-up 4-bit rows, two pixels a byte, high nibble first."""
    stride = _row_bytes(canvas.width, 4)
    out = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            c = canvas.get(x, y)
            c = transparent_index if c is None else c
            if x % 2 == 0:
                row[x // 2] |= c << 4
            else:
                row[x // 2] |= c
        out += row
    return bytes(out)


def _pack_1bit(canvas, bit_of):
    """Bottom-up 1-bit rows, most significant bit first; bit_of(colour) gives each pixel's bit."""
    stride = _row_bytes(canvas.width, 1)
    out = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            if bit_of(canvas.get(x, y)):
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _info_header(width, height, bits, image_size, colors_used):
    return struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, bits, 0,
                       image_size, 0, 0, colors_used, 0)


def bmp_bytes(canvas):
    """A complete 4-bit .bmp file: file header, info header, 16-colour table, pixel rows."""
    pixels = _pack_4bit(canvas)
    table = _color_table(PALETTE)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = _info_header(canvas.width, canvas.height, 4, len(pixels), 16)
    return header + info + table + pixels


def ico_bytes(canvas):
    """A .ico file with one 16-colour image; None pixels are transparent through the AND mask."""
    xor = _pack_4bit(canvas)
    mask = _pack_1bit(canvas, lambda c: c is None)
    # The stored height covers both the colour image and the mask.
    image = (_info_header(canvas.width, canvas.height * 2, 4, len(xor) + len(mask), 0)
             + _color_table(PALETTE) + xor + mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", canvas.width, canvas.height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


CURSOR_BLACK = 0
CURSOR_WHITE = 15


def cur_bytes(canvas, hot_x, hot_y):
    """A monochrome .cur file. Pixels are CURSOR_BLACK, CURSOR_WHITE or None (transparent)."""
    for y in range(canvas.height):
        for x in range(canvas.width):
            if canvas.get(x, y) not in (None, CURSOR_BLACK, CURSOR_WHITE):
                raise ValueError("cursor pixel (%d, %d) is neither black, white nor clear" % (x, y))
    xor = _pack_1bit(canvas, lambda c: c == CURSOR_WHITE)
    mask = _pack_1bit(canvas, lambda c: c is None)
    image = (_info_header(canvas.width, canvas.height * 2, 1, len(xor) + len(mask), 0)
             + _color_table([PALETTE[0], PALETTE[15]]) + xor + mask)
    directory = struct.pack("<HHH", 0, 2, 1)
    # In a cursor directory the planes and bit-count fields carry the hot spot.
    entry = struct.pack("<BBBBHHII", canvas.width, canvas.height, 2, 0, hot_x, hot_y,
                        len(image), 6 + 16)
    return directory + entry + image


# --- readers, used to check the files after writing -------------------------------------------

def _read_info(data, at):
    (size, width, height, planes, bits, compression, image_size, _, _, used, _) = \
        struct.unpack_from("<IiiHHIIiiII", data, at)
    if size != INFO_HEADER_SIZE or planes != 1 or compression != 0:
        raise ValueError("unexpected info header")
    return width, height, bits, used


def _unpack(data, at, width, height, bits):
    """Rows top-down as lists of pixel values, from bottom-up stored rows."""
    stride = _row_bytes(width, bits)
    if at + stride * height > len(data):
        raise ValueError("pixel data runs past the end of the file")
    rows = []
    for y in range(height):
        base = at + (height - 1 - y) * stride
        row = []
        for x in range(width):
            if bits == 4:
                byte = data[base + x // 2]
                row.append(byte >> 4 if x % 2 == 0 else byte & 15)
            else:
                row.append((data[base + x // 8] >> (7 - x % 8)) & 1)
        rows.append(row)
    return rows


def read_bmp(data):
    """(width, height, rows) of a 4-bit .bmp written by bmp_bytes; checks its headers."""
    magic, file_size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    if magic != b"BM" or file_size != len(data):
        raise ValueError("bad file header")
    width, height, bits, used = _read_info(data, FILE_HEADER_SIZE)
    if bits != 4 or used != 16:
        raise ValueError("not a 16-colour bitmap")
    table = data[FILE_HEADER_SIZE + INFO_HEADER_SIZE:offset]
    if table != _color_table(PALETTE):
        raise ValueError("colour table is not the standard sixteen colours")
    return width, height, _unpack(data, offset, width, height, 4)


def _read_entry(data, kind):
    reserved, typ, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or typ != kind or count != 1:
        raise ValueError("bad icon/cursor directory")
    return struct.unpack_from("<BBBBHHII", data, 6)


def read_ico(data):
    """(width, height, rows) with None where the AND mask is set."""
    w, h, colors, _, _, bits, size, at = _read_entry(data, 1)
    width, height, ibits, _ = _read_info(data, at)
    if (width, height, ibits, colors, bits) != (w, h * 2, 4, 16, 4) or at + size != len(data):
        raise ValueError("icon header does not match its image")
    pixels = at + INFO_HEADER_SIZE + 16 * 4
    xor = _unpack(data, pixels, w, h, 4)
    mask = _unpack(data, pixels + _row_bytes(w, 4) * h, w, h, 1)
    return w, h, [[None if m else c for c, m in zip(cr, mr)] for cr, mr in zip(xor, mask)]


def read_cur(data):
    """(width, height, hot_x, hot_y, rows) with CURSOR_BLACK / CURSOR_WHITE / None pixels."""
    w, h, _, _, hot_x, hot_y, size, at = _read_entry(data, 2)
    width, height, bits, _ = _read_info(data, at)
    if (width, height, bits) != (w, h * 2, 1) or at + size != len(data):
        raise ValueError("cursor header does not match its image")
    pixels = at + INFO_HEADER_SIZE + 2 * 4
    xor = _unpack(data, pixels, w, h, 1)
    mask = _unpack(data, pixels + _row_bytes(w, 1) * h, w, h, 1)
    rows = [[None if m else (CURSOR_WHITE if c else CURSOR_BLACK) for c, m in zip(cr, mr)]
            for cr, mr in zip(xor, mask)]
    return w, h, hot_x, hot_y, rows


# --- PNG preview ---------------------------------------------------------------------------------

def _chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(rows, scale):
    """An RGB PNG of rows (lists of colour indices, None shown as a checkerboard), scaled up."""
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for y in range(height * scale):
        raw.append(0)  # filter type: none
        for x in range(width * scale):
            c = rows[y // scale][x // scale]
            if c is None:
                # Transparent pixels: a checkerboard of colours outside the palette.
                rgb = (236, 206, 236) if ((x // 4) + (y // 4)) % 2 else (200, 220, 236)
            else:
                rgb = PALETTE[c]
            raw += bytes(rgb)
    header = struct.pack(">IIBBBBB", width * scale, height * scale, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))
