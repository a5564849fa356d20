#!/bin/sh
# Smoke test of the real program in a real X server: the main window comes up
# with its caption, can be photographed, takes the Escape key without ending,
# and the process is then ended from outside.
#   window_smoke_test.sh BINARY BUILD_DIR
# The game folder is a copy of the build's bundled one, so the run flag and
# settings it writes stay out of the build tree. The demo game may still be
# incomplete: the window is not required to show anything in particular.
set -u
binary=$1
build_dir=$2

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 0
    fi
done

if [ -z "${BC_E2E_IN_XVFB:-}" ]; then
    exec env BC_E2E_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build_dir/game" "$work/game"
rm -f "$work/game/brindlecraft"
export XDG_CONFIG_HOME="$work/config"

SDL_AUDIODRIVER=dummy "$binary" --play --game-dir "$work/game" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!

window=""
for _ in $(seq 1 300); do
    window=$(xdotool search --name "Brindlecraft 1.0" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the program ended before its window appeared"
        cat "$work/err.txt"
        exit 1
    fi
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "FAIL: no window named 'Brindlecraft 1.0' within 30 s"
    cat "$work/err.txt"
    exit 1
fi
echo "window $window is up"

shot="$work/screen"
if command -v import >/dev/null 2>&1; then
    import -window root "$shot.png" 2>/dev/null && shot="$shot.png"
elif command -v xwd >/dev/null 2>&1; then
    xwd -root -silent -out "$shot.xwd" && shot="$shot.xwd"
fi
if [ -s "$shot" ]; then
    echo "screenshot taken ($(wc -c <"$shot") bytes)"
else
    echo "note: no screenshot tool (import or xwd) worked"
fi

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program ended after Escape (it should ask, not quit)"
    cat "$work/err.txt"
    exit 1
fi
echo "still running after Escape"

# A polite end first (the game shuts down in order on a quit request); a
# message box still open may hold it, so kill it after a while.
kill -TERM "$pid"
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "note: ended with SIGKILL"
else
    echo "ended on SIGTERM; run flag: $(tr -d '\r' <"$work/game/GameRunning.txt" 2>/dev/null)"
fi
wait "$pid" 2>/dev/null
pid=""
echo "PASS"
exit 0
