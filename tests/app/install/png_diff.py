#!/usr/bin/env python3
"""Compares two PNG pictures the game wrote (8-bit RGB or RGBA, not interlaced): exit 0 when
they have the same size and every channel of every pixel is within TOLERANCE, else 1 with
how many pixels differ and where the first one is.

Usage: png_diff.py A.png B.png [--tolerance N] [--ignore X,Y,W,H]
(tolerance default 2 of 255; --ignore leaves out a rectangle that shows timing, such as the
frame-rate readout, and may be given more than once)
"""

import argparse

import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced (depth {depth}, colour {colour})")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def rectangle(text):
    x, y, w, h = (int(v) for v in text.split(","))
    return x, y, w, h


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("--tolerance", type=int, default=2)
    parser.add_argument("--ignore", type=rectangle, action="append", default=[])
    args = parser.parse_args(argv)
    a_path, b_path, tolerance = args.a, args.b, args.tolerance

    def ignored(x, y):
        return any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in args.ignore)

    with open(a_path, "rb") as fa, open(b_path, "rb") as fb:
        if fa.read() == fb.read():
            print("same picture (identical files)")
            return 0
    wa, ha, bpa, ra = read_png(a_path)
    wb, hb, bpb, rb = read_png(b_path)
    if (wa, ha, bpa) != (wb, hb, bpb):
        print(f"different pictures: {wa}x{ha} ({bpa} channels) against {wb}x{hb} ({bpb} channels)")
        return 1
    differing, first = 0, None
    for y in range(ha):
        if ra[y] == rb[y]:
            continue
        for x in range(wa):
            pa = ra[y][x * bpa:(x + 1) * bpa]
            pb = rb[y][x * bpa:(x + 1) * bpa]
            if any(abs(p - q) > tolerance for p, q in zip(pa, pb)) and not ignored(x, y):
                differing += 1
                first = first or (x, y, tuple(pa), tuple(pb))
    if differing:
        x, y, pa, pb = first
        print(f"different pictures: {differing} pixels differ by more than {tolerance}; "
              f"first at {x},{y}: {pa} against {pb}")
        return 1
    print(f"same picture (within {tolerance} of 255)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
