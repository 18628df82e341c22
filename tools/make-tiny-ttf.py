#!/usr/bin/env python3
"""Writes a tiny TrueType font for the reader's fuzz seed and tests:
   tools/make-tiny-ttf.py fuzz/corpus/TrueType/tiny.ttf
Four glyphs: .notdef (a box), "A" (a quadratic triangle), "B" (a composite of "A" moved and
scaled by one half), space; a format 4 character map, one kerning pair (A, B) = -50."""
import struct
import sys


def glyph_simple(points, end_points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    data = struct.pack('>hhhhh', len(end_points), min(xs), min(ys), max(xs), max(ys))
    data += b''.join(struct.pack('>H', e) for e in end_points)
    data += struct.pack('>H', 0)  # no instructions
    data += bytes(1 if p[2] else 0 for p in points)
    x = y = 0
    for p in points:
        data += struct.pack('>h', p[0] - x)
        x = p[0]
    for p in points:
        data += struct.pack('>h', p[1] - y)
        y = p[1]
    return data


def glyph_composite():
    data = struct.pack('>hhhhh', -1, 100, 0, 350, 350)
    data += struct.pack('>HHhhH', 0x000B, 1, 100, 0, 0x2000)
    return data


def pad(b):
    return b + b'\0' * (-len(b) % 4)


glyphs = [
    glyph_simple([(50, 0, 1), (450, 0, 1), (450, 700, 1), (50, 700, 1)], [3]),
    glyph_simple([(0, 0, 1), (250, 700, 1), (500, 0, 1), (250, 200, 0)], [3]),
    glyph_composite(),
    b'',
]
glyf = b''
loca = []
for g in glyphs:
    loca.append(len(glyf))
    glyf += g + b'\0' * (len(g) % 2)
loca.append(len(glyf))

tables = {}
tables['head'] = struct.pack('>IIIIHHQQhhhhHHhhh', 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000,
                             0, 0, 0, -200, 500, 800, 0, 8, 2, 0, 0) + struct.pack('>h', 0)
tables['hhea'] = struct.pack('>Ihhh', 0x00010000, 800, -200, 0) + struct.pack('>Hhhhhhh', 500, 0, 0, 500, 1, 0, 0) \
    + b'\0' * 8 + struct.pack('>hH', 0, 4)
tables['maxp'] = struct.pack('>IH', 0x00005000, 4)
tables['hmtx'] = b''.join(struct.pack('>Hh', w, 0) for w in (500, 500, 500, 250))
tables['loca'] = b''.join(struct.pack('>H', o // 2) for o in loca)
tables['glyf'] = glyf
segments = [(0x20, 0x20, 3 - 0x20), (0x41, 0x42, 1 - 0x41), (0xFFFF, 0xFFFF, 1)]
seg_x2 = len(segments) * 2
sub = struct.pack('>HHHHHHH', 4, 0, 0, seg_x2, 4, 1, 2)
sub += b''.join(struct.pack('>H', s[1]) for s in segments) + struct.pack('>H', 0)
sub += b''.join(struct.pack('>H', s[0]) for s in segments)
sub += b''.join(struct.pack('>h', s[2]) for s in segments)
sub += b''.join(struct.pack('>H', 0) for s in segments)
sub = sub[:2] + struct.pack('>H', len(sub)) + sub[4:]
tables['cmap'] = struct.pack('>HHHHI', 0, 1, 3, 1, 12) + sub
tables['kern'] = struct.pack('>HHHHHHHHHHHh', 0, 1, 0, 20, 1, 1, 6, 0, 0, 1, 2, -50)

tags = sorted(tables)
offset = 12 + 16 * len(tags)
directory = struct.pack('>IHHHH', 0x00010000, len(tags), 64, 2, len(tags) * 16 - 64)
body = b''
for tag in tags:
    data = tables[tag]
    directory += struct.pack('>4sIII', tag.encode(), 0, offset + len(body), len(data))
    body += pad(data)
open(sys.argv[1], 'wb').write(directory + body)
