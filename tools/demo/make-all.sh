#!/bin/sh
# Rebuilds the bundled demo game folder from scratch: pictures, sounds and data
# files, then checks the result. Needs the packages listed in README.md.
#
# Usage: tools/demo/make-all.sh [GAME_FOLDER]   (default: game/ of this repository)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../game}
mkdir -p "$game"
game=$(cd "$game" && pwd)

# Everything below Info and InfoEasy is generated; remove it so that nothing stale survives.
rm -rf "$game/Info" "$game/InfoEasy"
python3 "$here/make_pictures.py" "$game"
sh "$here/make-sounds.sh" "$game"
python3 "$here/make_data.py" "$game"
python3 "$here/check_game.py" "$game"
du -sh "$game"
