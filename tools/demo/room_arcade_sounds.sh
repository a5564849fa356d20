# The sounds of the games room and its arcade games; sourced by make-sounds.sh,
# whose helpers (speak, tone, rest, wma) and work folder it uses.

BUNNY_VOICE="-v en-us+f4 -s 160 -p 80"
bunny_line() {
    speak "$BUNNY_VOICE" "$2" "$WORK/line.wav"
    wma "$WORK/line.wav" "Info/Screens/gamesroom/bunny/$1.wma"
}
bunny_line hello "Hi! I'm Bunny. Let's play a game!"
bunny_line cheer "Yay! You won! You are a star!"
bunny_line sigh "Oh no! Let's try again!"

# Germ Blaster: the blaster fires and says ouch when hit; a germ pops.
CELLS=Info/Screens/shootergame/cells
tone "$WORK/fire.wav" 0.14 square 1800-500 fade 0 0.14 0.06 gain -12
wma "$WORK/fire.wav" "$CELLS/fire.wma"
tone "$WORK/ouch.wav" 0.3 sawtooth 420-160 lowpass 1500 fade 0 0.3 0.1 gain -8
wma "$WORK/ouch.wav" "$CELLS/ouch.wma"
tone "$WORK/pop.wav" 0.12 sine 300-1200 fade 0 0.12 0.05 gain -6
wma "$WORK/pop.wav" "$CELLS/pop.wma"

# Good and Bad Cells: a zap for a germ, a voice for a good cell clicked.
tone "$WORK/zap.wav" 0.2 square 900-2400 tremolo 30 50 fade 0 0.2 0.08 gain -12
wma "$WORK/zap.wav" "Info/bobblergame/zap.wma"
speak "-v en-us+f2 -s 170 -p 95" "Owww!" "$WORK/owww.wav"
wma "$WORK/owww.wav" "Info/bobblergame/owww.wma"

# Brick Breaker: a blip for every bounce, a falling tone for a lost ball.
tone "$WORK/bounce.wav" 0.06 sine 880 fade 0 0.06 0.03 gain -8 pad 0 0.1
wma "$WORK/bounce.wav" "Info/breakergame/bounce.wma"
tone "$WORK/lost.wav" 0.6 triangle 700-180 fade 0 0.6 0.2 gain -8
wma "$WORK/lost.wav" "Info/breakergame/lost.wma"
