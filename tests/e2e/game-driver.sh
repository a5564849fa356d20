# Drives the real program in an X server as a player would, for the end-to-end
# tests: sourced by a *_test.sh script, which sets `binary`, `build_dir` and
# `work` (a temporary folder that it removes) before calling the helpers.
#
# Points are picture pixels of the game (0..799, 0..599); the helpers place
# them where the picture is on the screen (the window's position, and in full
# screen the picture's scaled place), so every move, click and colour is taken
# at the real screen position. Colours are read from screenshots of the whole
# screen (ImageMagick's import) and compared with a small tolerance per channel.

game_pid=""
game_window=""
win_x=0
win_y=0
# Where the 800 x 600 picture is on the screen, and its size there.
pic_x=0
pic_y=0
pic_w=800
pic_h=600
# How far a channel may differ from the expected colour (0..255).
colour_tolerance=12

fail() {
    echo "FAIL: $*"
    if [ -s "$work/shot.png" ]; then
        keep="$build_dir/e2e-failure-$(basename "$0" .sh).png"
        cp "$work/shot.png" "$keep" && echo "last screenshot: $keep"
    fi
    [ -s "$work/err.txt" ] && { echo "standard error of the game:"; cat "$work/err.txt"; }
    exit 1
}

# Runs the calling test script again in an X server of its own (xvfb-run) with
# a screen of SIZE (such as 1024x768x24), unless it already runs in one. The
# server keeps running between clients (-noreset): otherwise it resets each
# time the drivers' short xdotool and import calls leave, and a game starting
# at that moment loses its connection.
run_in_own_x_server() {
    local size=$1
    shift
    if [ -z "${BC_E2E_IN_XVFB:-}" ]; then
        exec env BC_E2E_IN_XVFB=1 xvfb-run -a -s "-screen 0 $size -noreset" "$0" "$@"
    fi
}

# A temporary folder `work` with a fresh copy of the build's game and settings, removed
# (after stopping a game still running) when the script ends.
start_with_fresh_game() {
    work=$(mktemp -d)
    trap 'stop_game; rm -rf "$work"' EXIT
    # The player's own settings (the window's size and scale) of this test alone.
    export XDG_CONFIG_HOME="$work/config"
    copy_game "$build_dir"
}

require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 0
        fi
    done
}

# A copy of the build's game folder without the program and without anything
# an earlier run wrote, so the test starts a new game and the build stays clean.
copy_game() {
    cp -r "$1/game" "$work/game"
    for file in brindlecraft GameRunning.txt userdata.txt HelpSys.txt general.txt GameMode.txt \
        DifficultyLevel.txt Personalize.txt GraphicsMode.txt DialogMode.txt; do
        rm -f "$work/game/$file"
    done
    # Paintings of earlier runs: the canvas pictures as the sources ship them.
    canvas=Info/GlobalReferences/Canvas
    if [ -d "$here/../../game/$canvas" ]; then
        cp "$here/../../game/$canvas/"* "$work/game/$canvas/"
    fi
}

# Starts the game in a window (at once, without the launch windows) and waits (30 s at most) for its window to be
# shown at 800 x 600. The window found is asked for its place at once: one that
# is gone by then (the program may replace a window while it sets up) is
# looked for again. Arguments are passed on to the program (such as --record FILE).
start_game() {
    SDL_AUDIODRIVER=dummy "$binary" --window --play --game-dir "$work/game" "$@" >"$work/out.txt" 2>"$work/err.txt" &
    game_pid=$!
    game_window=""
    for _ in $(seq 1 300); do
        kill -0 "$game_pid" 2>/dev/null || fail "the program ended before its window appeared"
        candidate=$(xdotool search --onlyvisible --name "Brindlecraft 1.0" 2>/dev/null | tail -n 1)
        if [ -n "$candidate" ] && geometry=$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null); then
            eval "$geometry"
            if [ "${WIDTH:-}" = 800 ] && [ "${HEIGHT:-}" = 600 ]; then
                game_window=$candidate
                win_x=$X
                win_y=$Y
                break
            fi
        fi
        sleep 0.1
    done
    [ -n "$game_window" ] || fail "no 800x600 window named 'Brindlecraft 1.0' within 30 s"
    pic_x=$win_x
    pic_y=$win_y
    pic_w=800
    pic_h=600
}

# Starts the game full screen and waits (30 s at most) for its window. The
# picture is expected as large as the screen allows with its aspect kept,
# centred with black bars on the two free sides.
start_game_full_screen() {
    SDL_AUDIODRIVER=dummy "$binary" --play --game-dir "$work/game" >"$work/out.txt" 2>"$work/err.txt" &
    game_pid=$!
    game_window=""
    for _ in $(seq 1 300); do
        kill -0 "$game_pid" 2>/dev/null || fail "the program ended before its window appeared"
        game_window=$(xdotool search --onlyvisible --name "Brindlecraft 1.0" 2>/dev/null | tail -n 1)
        [ -n "$game_window" ] && break
        sleep 0.1
    done
    [ -n "$game_window" ] || fail "no window named 'Brindlecraft 1.0' within 30 s"
    eval "$(xdotool getdisplaygeometry --shell)"
    win_x=0
    win_y=0
    if [ $((WIDTH * 600)) -le $((HEIGHT * 800)) ]; then
        pic_w=$WIDTH
        pic_h=$((WIDTH * 600 / 800))
    else
        pic_h=$HEIGHT
        pic_w=$((HEIGHT * 800 / 600))
    fi
    pic_x=$(((WIDTH - pic_w) / 2))
    pic_y=$(((HEIGHT - pic_h) / 2))
}

# The screen position of the middle of a picture pixel.
screen_x() {
    echo $((pic_x + (2 * $1 + 1) * pic_w / 1600))
}
screen_y() {
    echo $((pic_y + (2 * $1 + 1) * pic_h / 1200))
}

# Waits (15 s at most) for the game to end by itself; fails when it does not,
# or when it ends with a status other than 0.
wait_for_exit() {
    for _ in $(seq 1 150); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game is still running 15 s after it was asked to end"
    wait "$game_pid"
    status=$?
    game_pid=""
    [ "$status" = 0 ] || fail "the game ended with status $status"
}

stop_game() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill -KILL "$game_pid" 2>/dev/null
        wait "$game_pid" 2>/dev/null
    fi
    game_pid=""
}

move_to() {
    xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")"
}

click_at() {
    xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")" click 1
}

press_key() {
    xdotool windowfocus --sync "$game_window" 2>/dev/null || true
    xdotool key --window "$game_window" "$1"
}

# The colour at a screen position now, as RRGGBB; nothing when the screen
# cannot be photographed.
screen_colour_at() {
    import -window root "$work/shot.png" 2>/dev/null || return 0
    convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
}

# The colour at a game point on the screen now.
colour_at() {
    screen_colour_at "$(screen_x "$1")" "$(screen_y "$2")"
}

# Whether two RRGGBB colours differ by at most the tolerance in every channel.
colours_match() {
    for shift in 0 2 4; do
        a=$((16#${1:$shift:2}))
        b=$((16#${2:$shift:2}))
        diff=$((a > b ? a - b : b - a))
        [ "$diff" -le "$colour_tolerance" ] || return 1
    done
    return 0
}

# expect_colour WHAT X Y RRGGBB: polls the screen (5 s at most) until the game
# point shows the colour; WHAT says what the player should see there.
expect_colour() {
    expect_colour_with colour_at "$@"
}

# Clicks once at (X, Y) and waits (5 s) for the point (PX, PY) to show the
# colour; fails if it does not. A click is never made again: the game takes
# every click, and one made twice would act twice.
click_until_colour() { # what X Y PX PY COLOUR
    click_at "$2" "$3"
    expect_colour "$1" "$4" "$5" "$6"
}

# Clicks at (X, Y) with the click that gives the game's window the focus back,
# as a window manager that focuses on click does: the focus goes to the
# desktop, then comes back with the click. The game is stopped meanwhile, so
# the focus and the click reach it together, whatever the machine's load.
click_taking_focus() { # X Y
    xdotool windowfocus --sync "$(xdotool search --maxdepth 0 --name '' | head -n 1)"
    move_to "$1" "$2"
    kill -STOP "$game_pid"
    xdotool windowfocus --sync "$game_window" click 1
    kill -CONT "$game_pid"
}

# expect_colour_gone WHAT X Y RRGGBB: polls the screen (5 s at most) until the
# game point shows another colour.
expect_colour_gone() {
    for _ in $(seq 1 25); do
        seen=$(colour_at "$2" "$3")
        if [ -n "$seen" ] && ! colours_match "$seen" "$4"; then
            echo "ok: $1"
            return 0
        fi
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for: $1"
        sleep 0.2
    done
    fail "$1: ($2, $3) still shows #$4"
}

# The same for a screen position (outside the picture, for instance).
expect_screen_colour() {
    expect_colour_with screen_colour_at "$@"
}

expect_colour_with() {
    wait_for_colour "$@" || fail "$2: ($3, $4) shows #$seen, expected #$5"
}

# Waits (5 s) for PROBE to see the colour at the point; false when it does
# not (seen then holds the last colour seen). The game ending fails the test.
wait_for_colour() { # probe what x y colour
    seen=""
    for _ in $(seq 1 25); do
        seen=$($1 "$3" "$4")
        if [ -n "$seen" ] && colours_match "$seen" "$5"; then
            echo "ok: $2"
            return 0
        fi
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for: $2"
        sleep 0.2
    done
    return 1
}
