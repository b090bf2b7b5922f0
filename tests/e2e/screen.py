#!/usr/bin/env python3
"""Reads screenshots for the end-to-end test (ImageMagick turns them into raw RGB).

  screen.py cells SHOT SIZE        centres of the board's cells on an empty board, window-relative:
                                   one line of SIZE column x values, one line of SIZE row y values
  screen.py stone SHOT X Y         what the cell around (X, Y) holds: green, red, empty or other
  screen.py count SHOT R G B       how many pixels have exactly this colour
"""
import subprocess
import sys

SILVER = (0xC0, 0xC0, 0xC0)


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    return width, height, data


def pixel(image, x, y):
    width, _, data = image
    i = (y * width + x) * 3
    return tuple(data[i:i + 3])


def runs(values, wanted, shortest):
    """Start and end of every run of at least `shortest` wanted values."""
    found, start = [], None
    for i, value in enumerate(values + [None]):
        if value == wanted and start is None:
            start = i
        elif value != wanted and start is not None:
            if i - start >= shortest:
                found.append((start, i - 1))
            start = None
    return found


def cells(path, size):
    image = load(path)
    width, height, _ = image
    # The heading row is the first row of the window with a long stretch of silver.
    top = next(y for y in range(height)
               if runs([pixel(image, x, y) for x in range(width)], SILVER, 10))
    # Cells of an empty board are silver squares parted by dark lines; the heading column's
    # digits break its squares into short pieces, so the board's columns are the last `size`
    # long runs. Board row 1 lies 25 pixels below the top of the heading row for any cell
    # height from 17 to 24.
    line = [pixel(image, x, top + 25) for x in range(width)]
    columns = runs(line, SILVER, 10)[-size:]
    x_centre = (columns[0][0] + columns[0][1]) // 2
    rows = runs([pixel(image, x_centre, y) for y in range(height)], SILVER, 10)[-size:]
    if len(columns) != size or len(rows) != size:
        sys.exit(f"found {len(columns)} columns and {len(rows)} rows, expected {size}")
    print(" ".join(str((a + b) // 2) for a, b in columns))
    print(" ".join(str((a + b) // 2) for a, b in rows))


def stone(path, x, y):
    image = load(path)
    colours = [pixel(image, x + dx, y + dy) for dx in range(-2, 3) for dy in range(-2, 3)]
    if all(g > 150 and r < 100 and b < 100 for r, g, b in colours):
        print("green")
    elif all(r > 150 and g < 100 and b < 100 for r, g, b in colours):
        print("red")
    elif all(c == SILVER for c in colours):
        print("empty")
    else:
        print("other")


def count(path, colour):
    _, _, data = load(path)
    wanted = bytes(colour)
    print(sum(1 for i in range(0, len(data), 3) if data[i:i + 3] == wanted))


if __name__ == "__main__":
    command, shot = sys.argv[1], sys.argv[2]
    if command == "cells":
        cells(shot, int(sys.argv[3]))
    elif command == "stone":
        stone(shot, int(sys.argv[3]), int(sys.argv[4]))
    elif command == "count":
        count(shot, [int(v) for v in sys.argv[3:6]])
    else:
        sys.exit(f"unknown command {command}")
