#!/bin/bash
# The demo's three arcade games in the real program, in a real X server: the
# hall's Games door leads to the games room; each cabinet opens its game,
# whose Start button starts it; the shooter and the breaker are played for a
# while with moves and clicks and left with Back; and a game of "Good and Bad
# Cells" is won by clicking the green germs found in screenshots, after which
# Bunny cheers in the games room.
#   arcade_games_test.sh BINARY BUILD_DIR
# Points and colours come from the demo's map (tools/demo/MAP.md) and its
# generators (tools/demo/art.py, tools/demo/room_arcade.py).
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert python3
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

yellow_light=FFEBB0 # hall wallpaper
blue=4C9BE0 # the Germ Blaster cabinet; the Again button
green=4FBF6E # the Start button
coral=FF7B6B # the Back button
space=3A4C80 # the shooter's background
night=22304F # the breaker's background
bunny_mouth=B23A48 # Bunny's open mouth when she cheers

wall="690 120"
cabinet="155 300" # the Germ Blaster cabinet's side
edge="2 300" # the left edge of a game screen: its background
start="716 32"
again="716 84"
back="16 32"

# Fails unless the point stops showing the colour within 5 s.
expect_change() {
    what=$1
    for _ in $(seq 1 25); do
        seen=$(colour_at "$2" "$3")
        if [ -n "$seen" ] && ! colours_match "$seen" "$4"; then
            echo "ok: $what"
            return 0
        fi
        sleep 0.2
    done
    fail "$what: ($2, $3) still shows #$4"
}

# Enters the game of the cabinet at (X, 300) from the games room.
enter_game() { # name X background
    click_at "$2" 300
    expect_colour "the $1 cabinet opens its game" $edge "$3"
    expect_colour "the $1 game has its Start button" $start $green
    expect_colour "the $1 game has its Back button" $back $coral
}

# Leaves the game with Back, unless it has ended by itself (won or lost) and
# the games room is back already.
leave_game() { # name background
    if colours_match "$(colour_at $edge)" "$2"; then
        click_at $back
        expect_colour "Back leads to the games room" $cabinet $blue
    else
        expect_colour "the $1 ended and the games room is back" $cabinet $blue
    fi
}

start_game
expect_colour "the intro" $wall FFE3D0
click_at 400 246
expect_colour "the hall" $wall $yellow_light
click_until_colour "the Games door leads to the games room" 476 330 $cabinet $blue

# ---------------------------------------------------------------- Germ Blaster
enter_game shooter 205 $space
click_at $start
expect_change "Start hides itself" $start $green
# The blaster follows the pointer along the bottom and fires on each click.
for x in 100 180 260 340 420 500 580 660 580 500 420 340 260 180; do
    move_to "$x" 480
    sleep 0.15
    click_at "$x" 480
    sleep 0.15
done
kill -0 "$game_pid" 2>/dev/null || fail "the game ended while the shooter was played"
echo "ok: the shooter was played for a while"
leave_game shooter $space

# ---------------------------------------------------------------- Brick Breaker
enter_game breaker 495 $night
click_at $start
expect_change "Start hides itself" $start $green
# The paddle follows the pointer; a lost ball shows Again, which plays on.
played_on=0
for round in $(seq 1 30); do
    move_to $((100 + (round * 97) % 600)) 500
    sleep 0.2
    if colours_match "$(colour_at $again)" $blue; then
        click_at $again
        played_on=$((played_on + 1))
        expect_change "Again plays on after a lost ball" $again $blue
    fi
    colours_match "$(colour_at $edge)" $night || break
done
kill -0 "$game_pid" 2>/dev/null || fail "the game ended while the breaker was played"
echo "ok: the breaker was played for a while ($played_on lost balls played on)"
leave_game breaker $night

# ---------------------------------------------------------------- Good and Bad Cells
# The germs are found by their colour in screenshots. They stand still until
# Start; then each drifts slowly until it meets an edge and crosses faster
# from then on, so each is clicked where it is heading.
cat >"$work/zap.py" <<'EOF'
import ctypes, ctypes.util, sys, time

win_x, win_y = int(sys.argv[1]), int(sys.argv[2])
germ = bytes.fromhex(sys.argv[3])[::-1]  # as the screen holds it: blue, green, red, unused
start = [int(v) for v in sys.argv[4:6]]
deadline = time.monotonic() + float(sys.argv[6])

# Screenshots straight from the X server: a fraction of what a screenshot program takes.
x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p), ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)


def shot():
    """The game's picture as rows of 800 pixels of four bytes."""
    pointer = x11.XGetImage(display, root, win_x, win_y, 800, 600, 0xFFFFFFFF, 2)
    if not pointer:
        return None
    image = XImage.from_address(pointer)
    raw = None
    if image.bits_per_pixel == 32 and image.bytes_per_line == 3200:
        raw = ctypes.string_at(image.data, 3200 * 600)
    image.destroy_image(pointer)
    return raw


def pixel(raw, x, y):
    at = (y * 800 + x) * 4
    return raw[at:at + 3]


def germs(raw):
    """Centres of the blobs of germ colour, from every fourth row."""
    points = []
    for y in range(0, 600, 4):
        row = raw[y * 3200:(y + 1) * 3200]
        at = row.find(germ)
        while at >= 0:
            if at % 4 == 0:
                points.append((at // 4, y))
            at = row.find(germ, at + 4)
    blobs = []
    for x, y in points:
        for blob in blobs:
            if abs(blob[0] / blob[2] - x) < 40 and abs(blob[1] / blob[2] - y) < 40:
                blob[0] += x
                blob[1] += y
                blob[2] += 1
                break
        else:
            blobs.append([x, y, 1])
    return [(b[0] / b[2], b[1] / b[2]) for b in blobs if b[2] >= 6]


xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
pink = bytes.fromhex("c49eff")  # the good cells, as the screen holds them
label = bytes.fromhex("e0f6ff")  # the "Lives" label at (714, 126): only on the game's screen


def on_button(x, y):
    """Back, or Start and Again: a click there would leave or restart the game."""
    return (x < 100 and y < 60) or (x > 700 and y < 110)


def near_good_cell(raw, x, y):
    """Whether a good cell showed anywhere near the point: clicking it would cost a life."""
    for dy in range(-36, 37, 6):
        for dx in range(-36, 37, 6):
            px, py = int(x) + dx, int(y) + dy
            if 0 <= px < 800 and 0 <= py < 600 and pixel(raw, px, py) == pink:
                return True
    return False


def still_playing():
    pointer = x11.XGetImage(display, root, win_x + 714, win_y + 126, 1, 1, 0xFFFFFFFF, 2)
    if not pointer:
        return False
    image = XImage.from_address(pointer)
    shows = ctypes.string_at(image.data, 3) == label
    image.destroy_image(pointer)
    return shows


def click(points, raw=None, buttons=False):
    """Clicks each point, as long as the game is on: clicks landing in the games room after
    the game ended would open a game again."""
    for x, y in points:
        x = min(max(int(x), 1), 799)
        y = min(max(int(y), 1), 599)
        if (on_button(x, y) and not buttons) or (raw is not None and near_good_cell(raw, x, y)):
            continue
        if not still_playing():
            return
        xtst.XTestFakeMotionEvent(display, -1, win_x + x, win_y + y, 0)
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        x11.XFlush(display)
        time.sleep(0.01)


raw = shot()
still = germs(raw) if raw else []
print("germs before the start: %d" % len(still))
click([start], buttons=True)
time.sleep(0.05)
click(still, raw)
previous, before, lag = [], None, 0.1
while time.monotonic() < deadline:
    # What the clicks did shows after the next tick and the next drawn frame.
    time.sleep(0.15)
    taken = time.monotonic()
    raw = shot()
    if raw is None:
        continue
    # The game's "Lives" label: gone when the game has ended and the games room is back.
    if pixel(raw, 714, 126) != bytes.fromhex("e0f6ff"):
        print("the game has ended")
        break
    found = germs(raw)
    targets = []
    for x, y in found:
        vx = vy = 0.0
        if before is not None:
            near = [p for p in previous if abs(p[0] - x) < 70 and abs(p[1] - y) < 70]
            if near:
                px, py = min(near, key=lambda p: (p[0] - x) ** 2 + (p[1] - y) ** 2)
                vx, vy = (x - px) / (taken - before), (y - py) / (taken - before)
        targets.append((x + vx * lag, y + vy * lag))
    click(targets, raw)
    lag = min(max(time.monotonic() - taken, 0.02), 0.5)
    previous, before = found, taken
else:
    print("the game did not end within the time")
    sys.exit(3)
EOF

won=0
for attempt in 1 2 3; do
    enter_game bobbler 350 D2F2E0
    zapped=0
    python3 "$work/zap.py" "$win_x" "$win_y" 6be31c $start 60 || zapped=$?
    [ "$zapped" = 0 ] || [ "$zapped" = 3 ] || fail "the germ zapper failed"
    ended=0
    for _ in 1 2 3 4 5; do
        colours_match "$(colour_at $cabinet)" $blue && { ended=1; break; }
        sleep 0.2
    done
    if [ "$ended" = 0 ]; then
        # Neither won nor lost in the time (or a germ crossed the Lives label
        # that the zapper watches): that attempt ends with Back.
        click_at $back
        expect_colour "Back leads to the games room" $cabinet $blue
        echo "attempt $attempt: the game did not end in time; once more"
        continue
    fi
    expect_colour "the game ends and the games room is back" $cabinet $blue
    for _ in $(seq 1 20); do
        if colours_match "$(colour_at 623 353)" $bunny_mouth; then
            won=1
            break
        fi
        sleep 0.2
    done
    [ "$won" = 1 ] && break
    echo "attempt $attempt: the game was lost; once more"
done
[ "$won" = 1 ] || fail "no game of Good and Bad Cells was won in three attempts"
echo "ok: a game of Good and Bad Cells was won, and Bunny cheers"
stop_game
echo "PASS"
