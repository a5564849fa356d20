# Drives the windows before the game (the role model, the launch prompt and
# the questions) in an X server, for the end-to-end tests: sourced after
# game-driver.sh by a *_test.sh script.
#
# The launch windows have no frame and share captions, so a window is found
# by its caption and its size. Where a control lies is read from the headless
# harness's dump of the same window (the program's own layout), on a scratch
# copy of the game folder, so that the tests follow the layout wherever it goes.

launch_pid=""

# The launch windows, and the game's window after them (in window mode), are
# not scaled: a point of a window is its place plus the point.
screen_x() {
    echo $((win_x + $1))
}
screen_y() {
    echo $((win_y + $1))
}

# Starts the program with its launch windows (in window mode for the game).
start_launch() {
    SDL_AUDIODRIVER=dummy "$binary" --window --game-dir "$work/game" >"$work/out.txt" 2>"$work/err.txt" &
    launch_pid=$!
    game_pid=$launch_pid
}

# find_window CAPTION WIDTH HEIGHT: waits (30 s at most) for a shown window
# with that exact caption and size; sets win_x, win_y and found_window.
find_window() {
    found_window=""
    for _ in $(seq 1 300); do
        kill -0 "$launch_pid" 2>/dev/null || fail "the program ended while waiting for the window '$1' $2x$3"
        for candidate in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            geometry=$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null) || continue
            eval "$geometry"
            if [ "${WIDTH:-}" = "$2" ] && [ "${HEIGHT:-}" = "$3" ]; then
                found_window=$candidate
                win_x=$X
                win_y=$Y
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no window '$1' of $2x$3 within 30 s"
}

# window_gone CAPTION WIDTH HEIGHT: waits (30 s at most) until no such window is shown.
window_gone() {
    for _ in $(seq 1 300); do
        window_shown "$@" || return 0
        sleep 0.1
    done
    fail "the window '$1' $2x$3 is still shown after 30 s"
}

# window_shown CAPTION WIDTH HEIGHT: whether such a window is shown now.
window_shown() {
    for candidate in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null) || continue
        eval "$geometry"
        [ "${WIDTH:-}" = "$2" ] && [ "${HEIGHT:-}" = "$3" ] && return 0
    done
    return 1
}

# layout NAME SCRIPT: the headless dump of the front launch window after the
# script's lines, on a scratch copy of the game folder as it is now, into
# $work/NAME.layout.
layout() {
    rm -rf "$work/scratch"
    cp -r "$work/game" "$work/scratch"
    printf '%s\ndump -\n' "$2" | "$binary" --headless --launch --game-dir "$work/scratch" >"$work/$1.layout" 2>/dev/null ||
        fail "the headless harness could not lay out $1"
    rm -rf "$work/scratch"
}

# centre NAME CONTROL: "X Y", the centre of the control in its window.
centre() {
    line=$(grep "^$2 kind=" "$work/$1.layout") || fail "no control $2 in the layout of $1"
    x=$(echo "$line" | sed 's/.* x=\(-\{0,1\}[0-9]*\) .*/\1/')
    y=$(echo "$line" | sed 's/.* y=\(-\{0,1\}[0-9]*\) .*/\1/')
    w=$(echo "$line" | sed 's/.* w=\([0-9]*\) .*/\1/')
    h=$(echo "$line" | sed 's/.* h=\([0-9]*\) .*/\1/')
    echo "$((x + w / 2)) $((y + h / 2))"
}

# press NAME CONTROL: clicks the control's centre in the window found last.
press() {
    # shellcheck disable=SC2046
    click_at $(centre "$1" "$2")
}

# Waits (10 s at most) for the file to hold the text (its first line, without CR).
expect_file() {
    for _ in $(seq 1 50); do
        [ "$(head -n 1 "$work/game/$1" 2>/dev/null | tr -d '\r')" = "$2" ] && { echo "ok: $1 reads $2"; return 0; }
        sleep 0.2
    done
    fail "$1 reads '$(head -n 1 "$work/game/$1" 2>/dev/null | tr -d '\r')', expected '$2'"
}
