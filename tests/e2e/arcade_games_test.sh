#!/bin/bash
# The demo's three arcade games in the real program, in a real X server: the
# hall's Games door leads to the games room; each cabinet opens its game,
# whose Start button starts it; a click in the game is taken while it plays,
# and Back leads to the games room. (Playing and winning are checked on the
# virtual clock by the unit tests, where the moving targets stand still.)
#   arcade_games_test.sh BINARY BUILD_DIR
# Points and colours come from the demo's map (tools/demo/MAP.md) and its
# generators (tools/demo/art.py, tools/demo/room_arcade.py).
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

yellow_light=FFEBB0 # hall wallpaper
blue=4C9BE0 # the Germ Blaster cabinet
green=4FBF6E # the Start button
coral=FF7B6B # the Back button
space=3A4C80 # the shooter's background
mint_light=D2F2E0 # the bobbler's background
night=22304F # the breaker's background

wall="690 120"
cabinet="155 300" # the Germ Blaster cabinet's side
edge="2 300" # the left edge of a game screen: its background
start="716 32"
back="16 32"

# Opens the game of the cabinet at (X, 300) in the games room, starts it,
# clicks once in it and leaves it with Back.
play_once() { # name X background
    click_at "$2" 300
    expect_colour "the $1 cabinet opens its game" $edge "$3"
    expect_colour "the $1 game has its Start button" $start $green
    expect_colour "the $1 game has its Back button" $back $coral
    click_at $start
    # Off the middle, where the shooter's enemies drop least. The pointer
    # leaves Start, whose look under the pointer is not green either: where
    # it was, the game's background shows.
    click_at 100 420
    expect_colour "Start starts the $1 game and hides itself" $start "$3"
    expect_colour "the $1 game plays on after a click in it" $edge "$3"
    click_at $back
    expect_colour "Back leads from the $1 game to the games room" $cabinet $blue
}

start_game
expect_colour "the intro" $wall FFE3D0
click_at 400 246
expect_colour "the hall" $wall $yellow_light
click_until_colour "the Games door leads to the games room" 476 330 $cabinet $blue

play_once shooter 205 $space
play_once bobbler 350 $mint_light
play_once breaker 495 $night
stop_game
echo "PASS"
