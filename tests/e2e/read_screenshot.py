#!/usr/bin/env python3
"""Reads the program's BMP screenshots for the end-to-end scripts.

  read_screenshot.py cursor <bmp>          the title menu's cursor line, or -1
  read_screenshot.py game <bmp>            exit 0 when the play screen shows
  read_screenshot.py walked <bmp> <bmp>    exit 0 when the player walked right
"""
import struct
import sys


def load(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit("%s is not a BMP" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    step = struct.unpack_from("<H", data, 28)[0] // 8
    row = (width * step + 3) & ~3
    if width < 640 or abs(height) < 480 or step < 3:
        sys.exit("%s: a screenshot of %dx%d at %d bytes a pixel" % (path, width, abs(height), step))

    def pixel(x, y):
        yy = abs(height) - 1 - y if height > 0 else y
        start = offset + yy * row + x * step
        b, g, r = data[start:start + 3]
        return r, g, b

    return pixel


def cursor_line(path):
    # The menu cursor is a purple arrow left of the lines, which lie 17
    # pixels apart from y 238.
    px = load(path)
    ys = []
    for y in range(200, 460):
        for x in range(120, 190):
            r, g, b = px(x, y)
            if r > 120 and g < 90 and b > 120:
                ys.append(y)
    if len(ys) < 20:
        return -1
    return round((sum(ys) / len(ys) - 238) / 17)


def shows_game(path):
    # The status bar under the play area: its dark fill, and the white frame
    # of the life bar along its top from x 240 to 339.
    px = load(path)
    white = sum(1 for x in range(240, 340) if min(px(x, 448)) > 200)
    return px(10, 470) == (5, 5, 5) and white >= 90


def walked(before, after):
    a = load(before)
    b = load(after)

    def changed(x0, y0, x1, y1):
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if a(x, y) != b(x, y))

    # The player starts at tile column 3, row 8 of the first sample map:
    # centre (112, 272), a picture of 64 x 64, so x 80 to 143.
    start = changed(80, 240, 144, 304)
    ahead = changed(150, 240, 640, 304)
    top = changed(0, 0, 640, 60)
    print("changed pixels: at the start %d, ahead of it %d, top of the screen %d" % (start, ahead, top))
    if start < 100:
        return "the place where the player stood did not change"
    if ahead < 100:
        return "nothing arrived to the right of the start"
    # A view that follows the player to the right, or shakes, changes the
    # top band too; a fade or another scene would take the status bar away.
    if not shows_game(after):
        return "the play faded or left the game scene"
    return None


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "cursor":
        print(cursor_line(sys.argv[2]))
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "game":
        return 0 if shows_game(sys.argv[2]) else 1
    if len(sys.argv) == 4 and sys.argv[1] == "walked":
        problem = walked(sys.argv[2], sys.argv[3])
        if problem:
            print(problem, file=sys.stderr)
            return 1
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
