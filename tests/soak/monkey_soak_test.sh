#!/bin/sh
# A random-input soak of the demo game through the headless harness:
#   monkey_soak_test.sh BINARY GAME_DIR EVENTS [SEED]
# The game plays a scratch copy of the game folder. The run fails on a crash,
# a hang, heap growth, or any sanitizer report (a sanitizer build ends with a
# failure status after one, and LeakSanitizer after a leak at exit).
set -u
binary=$1
game_dir=$2
events=$3
seed=${4:-1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir" "$work/game"
rm -f "$work/game/brindlecraft"

UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$binary" --headless --monkey "$events" --seed "$seed" --game-dir "$work/game" >"$work/out.txt" 2>"$work/err.txt"
status=$?

grep '^\[monkey\]' "$work/err.txt" | grep -v 'ended the game'
if [ "$status" -ne 0 ]; then
    echo "FAIL: exit status $status"
    tail -n 60 "$work/err.txt"
    exit 1
fi
if grep -q -e 'runtime error' -e 'Sanitizer' "$work/err.txt"; then
    echo "FAIL: sanitizer report"
    grep -A 30 -e 'runtime error' -e 'Sanitizer' "$work/err.txt" | head -n 80
    exit 1
fi
echo "PASS"
