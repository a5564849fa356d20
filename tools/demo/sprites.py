"""Sprites and the picture sheets they are packed in: what every picture generator
of the demo draws with.

make_pictures.py draws the sheets; make_data.py writes the frame files from the
same sheets, so a frame's texture rectangle always matches its sprite. Sheets
are packed bottom-left on a skyline in a fixed order, and a sheet keeps its
top-left 2 x 2 pixels on the transparent grey unless told otherwise (virtual
frames stretch the picture's top-left pixel, which must therefore show
nothing). The clinic's sheets are in sheets.py, each room's in its module, and
sheet_index.py lists them all.
"""

from art import GLOW, circle


class Sprite:
    def __init__(self, name, w, h, mvg, canvas=None, crop=(0, 0)):
        self.name, self.w, self.h, self.mvg = name, w, h, mvg
        self.canvas = canvas or (w, h)   # drawn on a canvas this big, then cut at crop
        self.crop = crop
        self.x = self.y = None


class Sheet:
    def __init__(self, name, game_path, width, sprites, corner=True):
        self.corner = corner              # keep the top-left 2 x 2 pixels transparent
        self.name = name                  # global picture name ("" for a private picture)
        self.game_path = game_path        # where the bitmap lies in the game folder
        self.width = width
        self.sprites = {}
        for sprite in sprites:
            assert sprite.name not in self.sprites, sprite.name
            self.sprites[sprite.name] = sprite
        self.height = self._pack()

    def _pack(self):
        """Chooses the sheet width (up to the given one) and order that waste the fewest pixels."""
        sprites = list(self.sprites.values())
        orders = [sorted(sprites, key=key) for key in (
            lambda s: (-s.h, -s.w, s.name), lambda s: (-s.w * s.h, s.name), lambda s: (-s.w, -s.h, s.name))]
        best = None
        for width in range(max(s.w for s in sprites), self.width + 1, 2):
            for rank, order in enumerate(orders):
                places, height = self._skyline(order, width)
                area = (width * height, width, rank)
                if best is None or area < best[0]:
                    best = (area, width, height, places)
        _, self.width, height, places = best
        for s in sprites:
            s.x, s.y = places[s.name]
        return height

    def _skyline(self, order, width):
        skyline = [0] * width
        if self.corner:
            skyline[0] = skyline[1] = 2
        places = {}
        for s in order:
            pick = None
            for x in range(0, width - s.w + 1):
                y = max(skyline[x:x + s.w])
                if pick is None or y < pick[1]:
                    pick = (x, y)
            places[s.name] = pick
            for i in range(pick[0], pick[0] + s.w):
                skyline[i] = pick[1] + s.h
        return places, max(skyline)

    def __getitem__(self, name):
        return self.sprites[name]


def lit_variant(name, w, h, body, ring):
    """A sprite and its highlighted form: the same drawing over a glowing ring."""
    return [Sprite(name, w, h, body), Sprite(name + "lit", w, h, ring + body)]


def ring_sprite(name, size, inset=3, width=7):
    """A glowing ring that lit states draw over a round button as a second frame set."""
    c = size / 2.0
    return Sprite(name, size, size, circle(c, c, c - inset, "none", GLOW, width))


def button_sheets(folder, pictures):
    """A sheet in folder for each button picture and its highlighted twin, from (name, w, h, normal, lit) rows."""
    result = []
    for name, w, h, normal, lit in pictures:
        for suffix, drawing in (("", normal), ("lit", lit)):
            result.append(Sheet("", folder + name + suffix + ".bmp", w,
                                [Sprite(name + suffix, w, h, drawing)], corner=False))
    return result


def find_sheet(sheets, game_path_or_name):
    """The sheet of sheets with that game path or picture name."""
    for s in sheets:
        if s.game_path == game_path_or_name or (s.name and s.name == game_path_or_name):
            return s
    raise KeyError(game_path_or_name)
