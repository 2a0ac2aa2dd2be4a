#!/usr/bin/env python3
"""Writes the small seed files of the image fuzz targets (bmp/, ico/, png/ beside this script)."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def dib(w, h, bpp, pixels, compression=0, palette=(), masks=(), header=40, clr_used=0):
    if header == 12:
        out = struct.pack('<IHHHH', 12, w, h, 1, bpp)
    else:
        out = struct.pack('<IiiHHIIiiII', header, w, h, 1, bpp, compression, 0, 2835, 2835, clr_used, 0)
        if header > 40:
            out += b''.join(struct.pack('<I', m) for m in masks)
            out = out.ljust(header, b'\0')
        else:
            out += b''.join(struct.pack('<I', m) for m in masks)
    for c in palette:
        out += bytes([c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF]) + (b'' if header == 12 else b'\0')
    return out + bytes(pixels)


def bmp(*args, **kw):
    body = dib(*args, **kw)
    pixels = bytes(args[3])
    return b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, 14 + len(body) - len(pixels)) + body


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def png(w, h, depth, colour, rows, extra=(), interlace=0):
    out = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, depth, colour, 0, 0, interlace))
    for c in extra:
        out += c
    return out + chunk(b'IDAT', zlib.compress(bytes(rows))) + chunk(b'IEND', b'')


def ico(images):
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img in images:
        out += struct.pack('<BBBBHHII', 0, 0, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    return out + b''.join(images)


PAL = (0x102030, 0xA0B0C0, 0x405060, 0xFF8000)
SEEDS = {
    'bmp/rgb24.bmp': bmp(3, 2, 24, [1, 2, 3] * 3 + [0, 0, 0] + [9, 8, 7] * 3 + [0, 0, 0]),
    'bmp/argb32_v5.bmp': bmp(1, 1, 32, [1, 2, 3, 4], 3, (), (0xFF00, 0xFF0000, 0xFF000000, 0xFF), 124),
    'bmp/pal8_topdown.bmp': bmp(2, -2, 8, [3, 0, 0, 0, 1, 2, 0, 0], 0, PAL, (), 40, 4),
    'bmp/pal1_core.bmp': bmp(3, 2, 1, [0xA0, 0, 0, 0, 0x60, 0, 0, 0], 0, PAL[:2], (), 12),
    'bmp/rgb565.bmp': bmp(2, 1, 16, [0x10, 0x84, 0x20, 0x00], 3, (), (0xF800, 0x07E0, 0x001F)),
    'bmp/rle8.bmp': bmp(4, 3, 8, [1, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 1, 2, 3, 0, 1], 1, PAL, (), 40, 4),
    'bmp/rle4.bmp': bmp(5, 2, 4, [4, 0x12, 1, 0x30, 0, 0, 0, 5, 0x12, 0x30, 0x10, 0, 0, 1], 2, PAL, (), 40, 4),
    'png/rgba.png': png(2, 1, 8, 6, [1, 10, 20, 30, 40, 5, 5, 5, 5]),
    'png/palette_trns.png': png(2, 1, 8, 3, [0, 0, 1], [chunk(b'PLTE', bytes([255, 0, 0, 0, 0, 255])),
                                                      chunk(b'tRNS', bytes([128]))]),
    'png/grey16.png': png(1, 1, 16, 0, [0, 1, 255]),
    'png/grey1.png': png(3, 1, 1, 0, [0, 0b10100000]),
    'png/interlaced.png': png(3, 3, 8, 2, [0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 0, 1, 1, 1, 0, 2, 2, 2,
                                           0, 3, 3, 3, 4, 4, 4, 5, 5, 5], interlace=1),
}
SEEDS['ico/mask1.ico'] = ico([dib(2, 4, 1, [0x80, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0], 0,
                                  (0, 0xFFFFFF))])
SEEDS['ico/argb32.ico'] = ico([dib(1, 2, 32, [10, 20, 30, 128, 0, 0, 0, 0])])
SEEDS['ico/png_and_dib.ico'] = ico([SEEDS['png/rgba.png'], dib(2, 2, 24, [1, 2, 3, 4, 5, 6, 0, 0, 0x40, 0, 0, 0])])

for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)
