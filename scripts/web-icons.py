#!/usr/bin/env python3
"""The page's icons from the program's logo (write_logo_png): the yin-yang
of the 640 x 350 picture, its aspect made round again, centred on black with
room around it for the masks phones put on icons.

usage: web-icons.py logo.png out-dir"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    at, chunks = 8, {}
    idat = b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IDAT':
            idat += body
        else:
            chunks[kind] = body
    width, height, depth, colour = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
    assert colour == 3 and depth in (1, 2, 4, 8), 'a palette PNG is expected'
    palette = [tuple(chunks[b'PLTE'][k:k + 3]) for k in range(0, len(chunks[b'PLTE']), 3)]
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for k in range(stride):
            left = line[k - 1] if k >= 1 else 0
            up, corner = previous[k], previous[k - 1] if k >= 1 else 0
            if kind == 1:
                line[k] = (line[k] + left) & 255
            elif kind == 2:
                line[k] = (line[k] + up) & 255
            elif kind == 3:
                line[k] = (line[k] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[k] = (line[k] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        per = 8 // depth
        rows.append([palette[(line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1)]
                     for x in range(width)])
    return width, height, rows


def write_png(path, size, pixels):
    raw = b''.join(b'\x00' + bytes(c for p in row for c in p) for row in pixels)
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0))
                  + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    width, height, rows = read_png(sys.argv[1])
    # The disc: the coloured pixels (the texts and the outline are grey or
    # white), and a pixel around them for the outline.
    lit = [(x, y) for y in range(height) for x in range(width) if len(set(rows[y][x])) > 1]
    left, right = max(0, min(x for x, _ in lit) - 1), min(width - 1, max(x for x, _ in lit) + 1)
    top, bottom = max(0, min(y for _, y in lit) - 1), min(height - 1, max(y for _, y in lit) + 1)
    for size in (192, 512):
        inner = size * 0.8  # the safe zone of a maskable icon
        margin = (size - inner) / 2
        pixels = []
        for y in range(size):
            row = []
            for x in range(size):
                # The mean of 4 x 4 samples: the logo's fill pattern shows as its colour.
                total = [0, 0, 0]
                for sy in range(4):
                    for sx in range(4):
                        u = (x + (sx + 0.5) / 4 - margin) / inner
                        v = (y + (sy + 0.5) / 4 - margin) / inner
                        if 0 <= u < 1 and 0 <= v < 1:
                            c = rows[int(top + v * (bottom - top + 1))][int(left + u * (right - left + 1))]
                            total = [t + k for t, k in zip(total, c)]
                row.append(tuple(t // 16 for t in total))
            pixels.append(row)
        write_png(f'{sys.argv[2]}/icon-{size}.png', size, pixels)


main()
