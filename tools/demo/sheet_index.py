"""Every picture sheet of the demo: the clinic's (sheets.py) and each room's, in
one fixed order. make_pictures.py draws them; make_data.py finds a sheet here by
its game path or picture name.
"""

import launch_art
import room_arcade
import room_paint
import room_puzzle
import sheets as clinic
import wizard_art
from sprites import find_sheet


def all_sheets():
    return ([clinic.roomkit(), clinic.toolbar(), clinic.doors(), clinic.doctor(), clinic.teddy(), clinic.toys(),
             clinic.decor(), clinic.lift(), clinic.buttons(), clinic.intro(), clinic.reminders(), clinic.tools(),
             clinic.cursors(), clinic.ladybug()] + clinic.person()
            + room_arcade.sheets() + room_paint.pictures() + launch_art.sheets() + wizard_art.sheets()
            + room_puzzle.all_sheets())


SHEETS = {s.game_path: s for s in all_sheets()}


def sheet(game_path_or_name):
    return find_sheet(SHEETS.values(), game_path_or_name)
