#!/usr/bin/env python3
"""check_icon.py <xpm_to_ico> <picture.xpm> <icon.ico>

The Windows icon that xpm_to_ico makes from the program's picture: the 48 x 48 picture itself at
4 bits a pixel with its 16 colours, and 16, 32 and 256 pixel images in 32-bit colour with alpha
made from it. Each pixel of those shows the picture's part it covers: where that is one colour,
that colour exactly; elsewhere a blend within its colours, never a colour from outside it.
"""
import math
import struct
import subprocess
import sys

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def read_xpm(path):
    with open(path, encoding="ascii") as file:
        strings = [line.split('"')[1] for line in file if line.count('"') >= 2]
    width, height, colours, chars = map(int, strings[0].split())
    palette = {}
    for entry in strings[1:1 + colours]:
        colour = entry.split()[-1]
        palette[entry[:chars]] = None if colour == "None" else int(colour[1:], 16)
    rows = strings[1 + colours:1 + colours + height]
    pixels = [[palette[row[x * chars:(x + 1) * chars]] for x in range(width)] for row in rows]
    return width, [c for c in palette.values() if c is not None], pixels


def rgb(value):
    return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


tool, picture_path, icon_path = sys.argv[1:4]
subprocess.run([tool, picture_path, icon_path], check=True)
source, palette, picture = read_xpm(picture_path)
with open(icon_path, "rb") as file:
    icon = file.read()

reserved, kind, count = struct.unpack_from("<HHH", icon, 0)
check((reserved, kind) == (0, 1), f"not an icon file: {reserved}, {kind}")
entries = []
for i in range(count):
    width, height, colours, _, planes, bits, size, offset = struct.unpack_from(
        "<BBBBHHII", icon, 6 + 16 * i)
    entries.append((width or 256, height or 256, colours, planes, bits, size, offset))
shapes = [(e[0], e[1], e[2], e[4]) for e in entries]
check(shapes == [(16, 16, 0, 32), (32, 32, 0, 32), (48, 48, 16, 4), (256, 256, 0, 32)],
      f"the icon's images are {shapes}")

for width, height, colours, planes, bits, size, offset in entries:
    header = struct.unpack_from("<IiiHH", icon, offset)
    check(header == (40, width, 2 * height, 1, bits), f"image {width}: bitmap header {header}")
    mask_row = (width + 31) // 32 * 4
    if bits == 4:
        # The picture itself: its colours, one nibble a pixel, and its mask.
        check(size == 40 + 16 * 4 + 48 * 24 + 48 * 8, f"the 48 x 48 image is {size} bytes")
        table = offset + 40
        stored = [struct.unpack_from("<I", icon, table + 4 * i)[0] & 0xFFFFFF for i in range(16)]
        check(stored[:len(palette)] == palette, "the 48 x 48 image's palette")
        pixels = table + 64
        for y in range(48):
            row = pixels + (47 - y) * 24
            for x in range(48):
                index = (icon[row + x // 2] >> (0 if x % 2 else 4)) & 0xF
                want = picture[y][x]
                masked = icon[pixels + 48 * 24 + (47 - y) * mask_row + x // 8] >> (7 - x % 8) & 1
                check(masked == (want is None), f"48 x 48 pixel {x}, {y}: mask {masked}")
                if want is not None:
                    check(stored[index] == want, f"48 x 48 pixel {x}, {y}")
        continue
    check(size == 40 + width * height * 4 + mask_row * height, f"image {width} is {size} bytes")
    colour_data = offset + 40
    mask_data = colour_data + width * height * 4
    blends = 0
    for y in range(height):
        for x in range(width):
            blue, green, red, alpha = struct.unpack_from(
                "<BBBB", icon, colour_data + ((height - 1 - y) * width + x) * 4)
            masked = icon[mask_data + (height - 1 - y) * mask_row + x // 8] >> (7 - x % 8) & 1
            check(masked == (alpha == 0), f"image {width}: mask of pixel {x}, {y}")
            covered = [picture[j][i]
                       for j in range(y * source // width, math.ceil((y + 1) * source / width))
                       for i in range(x * source // width, math.ceil((x + 1) * source / width))]
            opaque = [rgb(c) for c in covered if c is not None]
            where = f"image {width}: pixel {x}, {y}"
            if not opaque:
                check(alpha == 0, f"{where} is not transparent")
                continue
            check((alpha == 255) == (len(opaque) == len(covered)), f"{where}: opacity {alpha}")
            if len(set(covered)) == 1:
                check((red, green, blue) == opaque[0], f"{where} is not its one colour")
            for channel, value in enumerate((red, green, blue)):
                low = min(c[channel] for c in opaque)
                high = max(c[channel] for c in opaque)
                check(low <= value <= high, f"{where}: {value} outside {low}..{high}")
            if alpha == 255 and (red << 16 | green << 8 | blue) not in palette:
                blends += 1
    # Taking the nearest pixel would leave only the picture's own colours.
    if width < source:
        check(blends > 0, f"image {width} has no blended pixel")

for failure in failures[:20]:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
