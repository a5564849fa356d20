#!/bin/sh
# Installs the build into a temporary prefix, makes the whole install read-only
# and plays the installed program headless with no game folder named: it finds
# the installed demo game, keeps the player's files in the user's data folder
# (XDG_DATA_HOME/brindlecraft/game-HASH) and nothing in the install changes.
# The first run goes through the launch windows (their settings files and the
# lock of a second copy) and paints in the paint studio; a second run finds
# the saved game there; a third resets the game from the options window.
#   read_only_install_test.sh BUILD_DIR
# As root a read-only folder can still be written, so the game then runs as
# the user nobody (setpriv); without setpriv the test is skipped (status 77).
set -u
build_dir=$1

fail() {
    echo "FAIL: $*"
    [ -s "$work/err.txt" ] && { echo "standard error of the game:"; cat "$work/err.txt"; }
    exit 1
}

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix
data=$work/data
mkdir -p "$data"

as_player=""
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null 2>&1 || { echo "SKIP: running as root without setpriv"; exit 77; }
    as_player="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
    chown nobody:nogroup "$data" 2>/dev/null || chown 65534:65534 "$data"
fi

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.txt" 2>&1 || { cat "$work/install.txt"; fail "cmake --install"; }
for file in bin/brindlecraft share/brindlecraft/game/Info/screens.txt \
    share/applications/org.brindlecraft.Brindlecraft.desktop share/metainfo/org.brindlecraft.Brindlecraft.metainfo.xml \
    share/icons/hicolor/48x48/apps/org.brindlecraft.Brindlecraft.png \
    share/icons/hicolor/256x256/apps/org.brindlecraft.Brindlecraft.png \
    share/man/man6/brindlecraft.6 share/bash-completion/completions/brindlecraft; do
    [ -f "$prefix/$file" ] || fail "the install lacks $file"
done
[ -e "$prefix/share/brindlecraft/game/userdata.txt" ] && fail "the install ships a saved game"
chmod -R a-w "$prefix"
before=$(cd "$prefix" && find . -exec ls -ld --time-style=+%s {} + | sort)

# play SCRIPT [OPTION...]
play() {
    script=$1
    shift
    (cd "$work" && env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy \
        $as_player "$prefix/bin/brindlecraft" --headless --seed 1 --script "$script" "$@") >"$work/out.txt" 2>"$work/err.txt"
}

# The launch windows: play, the age question answered "Hard", play. Then the
# intro, the hall, a stroke of the big round pen in the paint studio and back
# to the hall, which keeps the painting; the tool room, the box of bandages
# (tools/demo/MAP.md), then an orderly end, which saves the game.
cat >"$work/first.txt" <<'SCRIPT'
press Picture1(1)
press optHard
press Picture1(1)
wait 1500
click 400 246
wait 1000
click 580 330
wait 500
click 217 558
down 300 100
drag 330 100
drag 360 100
up 360 100
click 760 464
wait 500
click 164 330
wait 500
click 380 232
wait 500
quit
SCRIPT
chmod 644 "$work/first.txt"
play "$work/first.txt" --launch || fail "the first game did not run"
grep -q "cannot be written; the player's files are kept in" "$work/err.txt" ||
    fail "the game did not say where the player's files are kept"

player=$(find "$data/brindlecraft" -mindepth 1 -maxdepth 1 -type d -name 'game-*')
[ -n "$player" ] && [ "$(echo "$player" | wc -l)" = 1 ] || fail "no one player's folder game-HASH in $data/brindlecraft"
for file in userdata.txt GameRunning.txt GameMode.txt DifficultyLevel.txt Personalize.txt GraphicsMode.txt \
    DialogMode.txt HelpSys.txt general.txt; do
    [ -f "$player/$file" ] || fail "the player's folder lacks $file"
done
[ "$(tr -d '\r' <"$player/GameRunning.txt")" = Off ] || fail "the run flag does not read Off after the orderly end"
[ "$(tr -d '\r' <"$player/DifficultyLevel.txt")" = Hard ] || fail "the age question's answer was not kept"
grep -qi bandage "$player/userdata.txt" || fail "the saved game does not hold the bandage"
canvas=Info/GlobalReferences/Canvas
installed_canvas=$prefix/share/brindlecraft/game/$canvas
[ -f "$player/$canvas/easel.bmp" ] || fail "the painting was not kept in the player's folder"
cmp -s "$player/$canvas/easel.bmp" "$installed_canvas/easel.bmp" && fail "the kept painting is the installed one"

after=$(cd "$prefix" && find . -exec ls -ld --time-style=+%s {} + | sort)
[ "$before" = "$after" ] || fail "the install changed"
# Nothing else was written: only the data folder holds new files.
[ -z "$(find "$work" -newer "$work/first.txt" -type f ! -path "$data/*" ! -name out.txt ! -name err.txt)" ] ||
    fail "files were written outside the player's folder"

# The next game starts from the saved game: the bandage is still in the tool bar.
cat >"$work/second.txt" <<'SCRIPT'
wait 1500
click 400 246
wait 1000
dump -
quit
SCRIPT
chmod 644 "$work/second.txt"
play "$work/second.txt" || fail "the second game did not run"
sed -n '/^tools/,/^cursors/p' "$work/out.txt" | grep -i 'bandage' | grep -q 'visible=1' ||
    fail "the second game did not find the saved bandage"

# The options window's reset: the saved game goes, the paintings are blank again.
cat >"$work/third.txt" <<'SCRIPT'
press Picture1(5)
press optResetYes
press Picture1(1)
press Picture1(1)
wait 1500
quit
SCRIPT
chmod 644 "$work/third.txt"
play "$work/third.txt" --launch || fail "the reset game did not run"
grep -qi bandage "$player/userdata.txt" && fail "the reset kept the saved game"
cmp -s "$player/$canvas/easel.bmp" "$installed_canvas/GlobalCanvas.bmp" || fail "the reset did not blank the painting"
after=$(cd "$prefix" && find . -exec ls -ld --time-style=+%s {} + | sort)
[ "$before" = "$after" ] || fail "the install changed"
echo "PASS: the read-only install keeps its saved game in $player"
