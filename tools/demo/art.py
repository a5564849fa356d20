"""Drawing vocabulary of the demo: one palette, rounded shapes, Liberation fonts.

Every picture of the demo is drawn with ImageMagick's -draw language (MVG).
The helpers here return MVG text; sprites.py puts them together into sprites and sheets.
"""

FONT_DIR = "/usr/share/fonts/truetype/liberation/"
FONT_BOLD = FONT_DIR + "LiberationSans-Bold.ttf"

# The transparent colour of every picture.
KEY = (200, 200, 200)

# The palette.
NAVY = "#2B3A55"
CREAM = "#FFF6E0"
WHITE = "#FFFFFF"
YELLOW = "#FFD96A"
YELLOW_LIGHT = "#FFEBB0"
GOLD = "#F5B82E"
CORAL = "#FF7B6B"
RED = "#EE4B45"
SKY = "#7EC8F0"
SKY_LIGHT = "#CBEAF9"
BLUE = "#4C9BE0"
MINT = "#8FDDB4"
MINT_LIGHT = "#D2F2E0"
GREEN = "#4FBF6E"
LILAC = "#B996E6"
LILAC_LIGHT = "#E6DAF6"
PEACH = "#FFB48A"
PEACH_LIGHT = "#FFE3D0"
PINK = "#FF9EC4"
ORANGE = "#FF9F43"
BROWN = "#C98B55"
BROWN_LIGHT = "#EFC79A"
BROWN_DARK = "#7A4E2B"
SKIN = "#F7CFA6"
WOOD = "#E4B17C"
WOOD_DARK = "#B9834F"
STEEL = "#DCE4EE"
STEEL_DARK = "#9AA8BC"
SCREEN = "#34405A"
GLOW = "#FFF36B"

OUTLINE = 4


def group(*parts):
    return "push graphic-context\n" + "\n".join(p for p in parts if p) + "\npop graphic-context\n"


def pen(fill="none", stroke=NAVY, width=OUTLINE):
    stroke_text = "none" if stroke is None else "'%s'" % stroke
    fill_text = "none" if fill is None else "'%s'" % fill
    return "fill %s\nstroke %s\nstroke-width %g\nstroke-linejoin round\nstroke-linecap round" % (
        fill_text, stroke_text, width)


def rrect(x0, y0, x1, y1, r, fill, stroke=NAVY, width=OUTLINE):
    return group(pen(fill, stroke, width), "roundrectangle %g,%g %g,%g %g,%g" % (x0, y0, x1, y1, r, r))


def rect(x0, y0, x1, y1, fill, stroke=None, width=OUTLINE):
    return group(pen(fill, stroke, width), "rectangle %g,%g %g,%g" % (x0, y0, x1, y1))


def circle(cx, cy, r, fill, stroke=NAVY, width=OUTLINE):
    return group(pen(fill, stroke, width), "circle %g,%g %g,%g" % (cx, cy, cx + r, cy))


def ellipse(cx, cy, rx, ry, fill, stroke=NAVY, width=OUTLINE, a0=0, a1=360):
    return group(pen(fill, stroke, width), "ellipse %g,%g %g,%g %g,%g" % (cx, cy, rx, ry, a0, a1))


def poly(points, fill, stroke=NAVY, width=OUTLINE):
    return group(pen(fill, stroke, width), "polygon " + " ".join("%g,%g" % p for p in points))


def line(points, stroke=NAVY, width=OUTLINE):
    return group(pen(None, stroke, width), "polyline " + " ".join("%g,%g" % p for p in points))


def path(d, fill, stroke=NAVY, width=OUTLINE):
    return group(pen(fill, stroke, width), "path '%s'" % d)


def arc(cx, cy, rx, ry, a0, a1, stroke=NAVY, width=OUTLINE):
    """An open curve: part of an ellipse outline (angles in degrees, clockwise from east)."""
    return group(pen(None, stroke, width), "ellipse %g,%g %g,%g %g,%g" % (cx, cy, rx, ry, a0, a1))


def text(x, y, words, size, fill=NAVY, anchor="middle", font=FONT_BOLD):
    safe = words.replace("'", "\\'")
    return group("font '%s'" % font, "font-size %g" % size, "fill '%s'" % fill, "stroke none",
                 "text-anchor %s" % anchor, "text %g,%g '%s'" % (x, y, safe))


def moved(dx, dy, *parts, angle=0, scale=1.0):
    head = "translate %g,%g" % (dx, dy)
    if angle:
        head += "\nrotate %g" % angle
    if scale != 1.0:
        head += "\nscale %g,%g" % (scale, scale)
    return group(head, *parts)


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    import math
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180.0 / points)
        result.append((round(cx + radius * math.cos(angle), 1), round(cy + radius * math.sin(angle), 1)))
    return result


def star(cx, cy, outer, fill=YELLOW, stroke=NAVY, width=OUTLINE, inner_ratio=0.48):
    return poly(star_points(cx, cy, outer, outer * inner_ratio), fill, stroke, width)


def heart(cx, cy, size, fill=CORAL, stroke=NAVY, width=3):
    s = size / 2.0
    d = ("M %g,%g C %g,%g %g,%g %g,%g C %g,%g %g,%g %g,%g Z" % (
        cx, cy + s,
        cx - 2.2 * s, cy - 0.2 * s, cx - 0.9 * s, cy - 1.6 * s, cx, cy - 0.55 * s,
        cx + 0.9 * s, cy - 1.6 * s, cx + 2.2 * s, cy - 0.2 * s, cx, cy + s))
    return path(d, fill, stroke, width)


def cross(cx, cy, size, fill=RED, stroke=None, width=0):
    a = size / 2.0
    b = size / 6.0
    pts = [(cx - b, cy - a), (cx + b, cy - a), (cx + b, cy - b), (cx + a, cy - b), (cx + a, cy + b),
           (cx + b, cy + b), (cx + b, cy + a), (cx - b, cy + a), (cx - b, cy + b), (cx - a, cy + b),
           (cx - a, cy - b), (cx - b, cy - b)]
    return poly(pts, fill, stroke, width)


def glow_rrect(x0, y0, x1, y1, r):
    """The highlight ring that lit variants put around a rounded shape."""
    return rrect(x0, y0, x1, y1, r, "none", GLOW, 8)


def glow_circle(cx, cy, r):
    return circle(cx, cy, r, "none", GLOW, 8)
