#!/usr/bin/env python3
"""A table with kept games, as a live game leaves it, for the window tests of the title's table: writes
DATA/highscore.dat with the given entries and DATA/kept-games/ with their recordings and the index that ties them
(the last game is the first recording). Usage: kept_table.py DATA NAME:SCORE:RECORDING..."""
import os
import shutil
import struct
import sys


def fnv1a(data):
    value = 0xcbf29ce484222325
    for byte in data:
        value ^= byte
        value = (value * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return value


def main():
    data, entries = sys.argv[1], sys.argv[2:]
    kept = os.path.join(data, "kept-games")
    os.makedirs(kept, exist_ok=True)
    table = b""
    lines = ["shoals-kept-games 1"]
    last = None
    for place, entry in enumerate(entries, start=1):
        name, score, recording = entry.split(":", 2)
        encoded = name.encode("cp1251")[:10]
        table += struct.pack("<B10sBi", len(encoded), encoded.ljust(10, b"\0"), 0, int(score))
        file = "20240501-1830%02d-%s.replay" % (place, score)
        shutil.copyfile(recording, os.path.join(kept, file))
        with open(recording, "rb") as source:
            raw = source.read()
        words = "%016x %d %s" % (fnv1a(raw), len(raw), file)
        lines.append("place %d %s %02x%s %s" % (place, score, len(encoded), encoded.hex(), words))
        if last is None:
            last = "last 1714588200 %s %s" % (score, words)
    table += b"\0" * (112 - len(table))
    with open(os.path.join(data, "highscore.dat"), "wb") as out:
        out.write(table)
    with open(os.path.join(kept, "index"), "w") as out:
        out.write("\n".join(lines + [last]) + "\n")


main()
