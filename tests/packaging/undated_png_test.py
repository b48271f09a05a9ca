#!/usr/bin/env python3
"""undated_png_test.py PNG...

Each PNG must be whole (signature, chunks to IEND) and carry no time of its
making: no tIME chunk, and no text chunk (tEXt, zTXt, iTXt) whose keyword
names a date, as ImageMagick writes "date:create" and "date:modify". Such
chunks make two builds of the same sources differ.
"""
import struct
import sys

SIGNATURE = b"\x89PNG\r\n\x1a\n"
TEXT_CHUNKS = (b"tEXt", b"zTXt", b"iTXt")


def problems(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        return ["not a PNG"]
    found, at, kinds = [], len(SIGNATURE), []
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        kinds.append(kind)
        if kind == b"tIME":
            found.append("a tIME chunk")
        elif kind in TEXT_CHUNKS:
            keyword = body.split(b"\0", 1)[0].decode("latin-1")
            if "date" in keyword.lower() or "time" in keyword.lower():
                found.append(f"a {kind.decode()} chunk '{keyword}'")
        at += 12 + length
    if not kinds or kinds[-1] != b"IEND" or at != len(data):
        found.append("chunks that do not end at IEND")
    return found


failures = 0
for path in sys.argv[1:]:
    found = problems(path)
    if found:
        print(f"FAIL {path}: {', '.join(found)}")
        failures += 1
    else:
        print(f"ok   {path}")
sys.exit(1 if failures else 0)
