#!/usr/bin/env python3
"""Writes a route file in the 4.0/4.1 layout (13 fields a line, CR LF, Windows-1252),
as konvert_bench makes it, for timing rte-konvert from outside:
    bench/route_file.py 1000000 /tmp/route.rte"""
import random
import sys

STREETS = [b"Hauptstra\xdfe", b"Am Bach", b"Lindenweg", b"Kirchplatz",
           b"Bahnhofstr.", b"M\xfchlgasse", b"Waldweg", b"Ringstra\xdfe"]
TOWNS = [b"M\xfcnchen", b"Ulm", b"Freiburg", b"Kassel", b"Bad T\xf6lz", b"Jena", b"Passau", b"Celle"]
REMARKS = [b"", b"", b"", b"", b"Rast", b"Achtung Baustelle", b"", b"Aussicht"]


def main():
    lines, path = int(sys.argv[1]), sys.argv[2]
    r = random.Random(4711).randrange
    with open(path, "wb") as out:
        chunk = []
        for n in range(lines):
            chunk.append(b"WP%06d|%d.%04d|%d.%04d|%s|%d|%05d|%s|D|%d|%d.%d|%d|%d:%02d|%s|\r\n" % (
                n, 47 + r(8), r(10000), 6 + r(9), r(10000), STREETS[r(8)], 1 + r(120), r(100000),
                TOWNS[r(8)], r(2000), r(100), r(10), r(4), r(10), r(60), REMARKS[r(8)]))
            if len(chunk) == 10000:
                out.write(b"".join(chunk))
                chunk = []
        out.write(b"".join(chunk))


if __name__ == "__main__":
    main()
