#!/bin/sh
# Makes every sound of the demo game: spoken lines with espeak-ng, effects and
# the background tune with sox, all encoded to WMA (wmav2, mono, 22050 Hz).
# The data files name the sounds ".wav"; the game plays the ".wma" beside them.
#
# Usage: make-sounds.sh GAME_FOLDER
set -eu
GAME=${1:?usage: make-sounds.sh GAME_FOLDER}
RATE=22050
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

DOCTOR_VOICE="-v en-us+f3 -s 140 -p 56"
TEDDY_VOICE="-v en-us+f4 -s 150 -p 92"

# sox runs with -R (repeatable dither) and puts reverb last in a chain (an effect after it
# comes out at half length).
#
# wma IN.wav GAME/RELATIVE/PATH.wma: loudness evened out, then encoded without metadata
# (bit-exact, so that a second run writes the same bytes).
wma() {
    mkdir -p "$(dirname "$GAME/$2")"
    sox -R "$1" -r $RATE -c 1 "$WORK/even.wav" gain -n -3
    ffmpeg -v error -y -i "$WORK/even.wav" -ac 1 -ar $RATE -c:a wmav2 -b:a 32k \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$GAME/$2"
}

# speak VOICE TEXT OUT.wav: a spoken line with a little silence trimmed off its ends.
speak() {
    # shellcheck disable=SC2086
    espeak-ng $1 -w "$WORK/raw.wav" "$2"
    sox -R "$WORK/raw.wav" -r $RATE -c 1 "$3" silence 1 0.02 1% reverse silence 1 0.02 1% reverse pad 0.05 0.1
}

# tone OUT.wav SOX-SYNTH-ARGUMENTS...: one synthesised piece.
tone() {
    out=$1
    shift
    sox -R -n -r $RATE -c 1 "$out" synth "$@"
}

rest() { sox -R -n -r $RATE -c 1 "$1" trim 0 "$2"; }

# ---------------------------------------------------------------- the doctor

doctor_line() {
    speak "$DOCTOR_VOICE" "$2" "$WORK/line.wav"
    wma "$WORK/line.wav" "Info/GlobalReferences/doctor/sounds/$1.wma"
}
doctor_line hello "Hi! I am Doctor Dot. I am here to help."
doctor_line infodoctor "That's me, Doctor Dot! Click me if you need help."
doctor_line infoteddy "This is Teddy. Teddy has a sore paw. A bandage will help!"
doctor_line infoladybug "That's Lucy the ladybug. She likes to hide!"
doctor_line helpmedicalbook "Welcome to the clinic! Click the red book, then click a friend to learn about them."
doctor_line helppatientroom "Poor Teddy has a sore paw. Find a bandage in the tool room!"
doctor_line helptoolroom "This is the tool room. Click the box to take a bandage."
doctor_line helpelevator "This is the lift. Press a number to go to a floor, or press the star for a surprise!"
doctor_line helptoolitem "Well done! Your bandage is in the tool bar. Now take it to Teddy."
doctor_line alreadyhaveone "You already have one of those!"
doctor_line toomany "Your tool bar is full!"
doctor_line floordone "Hooray! Everyone on this floor feels better!"
doctor_line tryagain "Oops! Let's try again."
doctor_line startover "Ouch! Gentle hands, please. Let's start over."
doctor_line comingsoon "That floor is still being built. Come back soon!"

# ---------------------------------------------------------------- Teddy

teddy_line() {
    speak "$TEDDY_VOICE" "$2" "$WORK/line.wav"
    wma "$WORK/line.wav" "Info/Screens/floor1doorroom1/teddy/sounds/$1.wma"
}
tone "$WORK/sniff1.wav" 0.12 pinknoise highpass 1800 fade 0.02 0.12 0.06 gain -14
rest "$WORK/gap.wav" 0.08
speak "$TEDDY_VOICE" "Ow. My paw hurts." "$WORK/words.wav"
sox -R "$WORK/sniff1.wav" "$WORK/gap.wav" "$WORK/sniff1.wav" "$WORK/gap.wav" "$WORK/words.wav" "$WORK/sniffle.wav"
wma "$WORK/sniffle.wav" "Info/Screens/floor1doorroom1/teddy/sounds/sniffle.wma"
teddy_line owww "Owww!"
teddy_line thankyou "Thank you! That feels much better."
teddy_line hooray "Hooray! I feel all better!"
teddy_line giggle "Hee hee hee!"

# ---------------------------------------------------------------- spoken screens

# The intro: an ambulance siren, then the welcome.
for i in 1 2 3; do
    tone "$WORK/hi$i.wav" 0.28 triangle 940 fade 0.02 0.28 0.04 gain -12
    tone "$WORK/lo$i.wav" 0.28 triangle 700 fade 0.02 0.28 0.04 gain -12
done
speak "$DOCTOR_VOICE" "Welcome to Teddy Clinic! Click anywhere to play." "$WORK/words.wav"
rest "$WORK/gap.wav" 0.25
sox -R "$WORK/hi1.wav" "$WORK/lo1.wav" "$WORK/hi2.wav" "$WORK/lo2.wav" "$WORK/hi3.wav" "$WORK/lo3.wav" \
    "$WORK/gap.wav" "$WORK/words.wav" "$WORK/welcome.wav"
wma "$WORK/welcome.wav" "Info/Screens/intro/welcome.wma"


speak "$DOCTOR_VOICE" "Remember: wash your hands with soap and water!" "$WORK/r.wav"
wma "$WORK/r.wav" "Info/Screens/reminder1/reminder.wma"
speak "$DOCTOR_VOICE" "Eat lots of fruit and vegetables every day!" "$WORK/r.wav"
wma "$WORK/r.wav" "Info/Screens/reminder2/reminder.wma"
speak "$DOCTOR_VOICE" "A good night's sleep helps you grow big and strong!" "$WORK/r.wav"
wma "$WORK/r.wav" "Info/Screens/reminder3/reminder.wma"

# ---------------------------------------------------------------- effects

SOUNDS=Info/GlobalReferences/sounds
tone "$WORK/a.wav" 0.22 pluck E5 fade 0 0.22 0.05
tone "$WORK/b.wav" 0.45 pluck C5 fade 0 0.45 0.2
sox -R "$WORK/a.wav" "$WORK/b.wav" "$WORK/door.wav" reverb 30
wma "$WORK/door.wav" "$SOUNDS/door.wma"

tone "$WORK/a.wav" 0.2 sine C6 fade 0 0.2 0.05
tone "$WORK/b.wav" 0.2 sine E6 fade 0 0.2 0.05
tone "$WORK/c.wav" 0.6 sine G6 fade 0 0.6 0.45
sox -R "$WORK/a.wav" "$WORK/b.wav" "$WORK/c.wav" "$WORK/chime.wav" gain -6 reverb 40
wma "$WORK/chime.wav" "$SOUNDS/chime.wma"

# WMA codes sound in frames of about 93 ms: a shorter sound would code to nothing.
tone "$WORK/click.wav" 0.04 square 1400 fade 0 0.04 0.03 gain -10 pad 0 0.12
wma "$WORK/click.wav" "$SOUNDS/click.wma"

set --
for n in C6 E6 G6 C7 E7 G7; do
    tone "$WORK/s$n.wav" 0.08 sine $n fade 0 0.08 0.03
    set -- "$@" "$WORK/s$n.wav"
done
sox -R "$@" "$WORK/sparkle.wav" gain -8 tremolo 12 40 reverb 50
wma "$WORK/sparkle.wav" "$SOUNDS/sparkle.wma"

TOYS=Info/Screens/floor1doorroom1/toywheel
tone "$WORK/q.wav" 0.16 sawtooth 640-380 bandpass 1000 600h fade 0.01 0.16 0.05 gain -4
rest "$WORK/gap.wav" 0.07
sox -R "$WORK/q.wav" "$WORK/gap.wav" "$WORK/q.wav" "$WORK/quack.wav"
wma "$WORK/quack.wav" "$TOYS/duck/quack.wma"

tone "$WORK/thump.wav" 0.22 sine 150-50 fade 0 0.22 0.15
tone "$WORK/snap.wav" 0.22 pinknoise fade 0 0.22 0.2 gain -16
sox -R -m "$WORK/thump.wav" "$WORK/snap.wav" "$WORK/beat.wav"
sox -R "$WORK/beat.wav" "$WORK/beat.wav" "$WORK/drum.wav"
wma "$WORK/drum.wav" "$TOYS/drum/drum.wma"

tone "$WORK/boing.wav" 0.5 sine 160-620 tremolo 16 60 fade 0 0.5 0.2
wma "$WORK/boing.wav" "$TOYS/ball/boing.wma"

tone "$WORK/t1.wav" 0.18 square G4 gain -8 lowpass 1800 fade 0.02 0.18 0.04
tone "$WORK/t2.wav" 0.4 square C5 gain -8 lowpass 1800 fade 0.02 0.4 0.15
sox -R "$WORK/t1.wav" "$WORK/t2.wav" "$WORK/toot.wav"
wma "$WORK/toot.wav" "$TOYS/trumpet/toot.wma"

tone "$WORK/buzz.wav" 0.7 sawtooth 220 tremolo 38 90 lowpass 1400 fade 0.05 0.7 0.3 gain -10
wma "$WORK/buzz.wav" "Info/GlobalReferences/hotspots/ladybug/buzz.wma"

# The games room and its arcade games.
. "$(dirname "$0")/room_arcade_sounds.sh"

# ---------------------------------------------------------------- the tune

# A 24-second tune in C major: 20 bars of four 0.3-second beats, a plucked melody over a
# plucked bass. Each melody item is NOTE:BEATS; "R" is a rest.
BEAT=0.3
MELODY="C5:1 E5:1 G5:1 E5:1  F5:1 A5:1 G5:2  E5:1 G5:1 C6:1 G5:1  A5:1 G5:1 E5:2
D5:1 F5:1 A5:1 F5:1  G5:1 F5:1 E5:1 D5:1  C5:1 E5:1 D5:1 B4:1  C5:4
G5:1 A5:0.5 G5:0.5 E5:1 C5:1  F5:1 G5:0.5 F5:0.5 D5:2  E5:1 F5:0.5 E5:0.5 C5:1 A4:1  B4:1 C5:1 D5:2
G5:1 A5:0.5 G5:0.5 E5:1 C6:1  B5:1 A5:0.5 B5:0.5 G5:2  A5:1 G5:1 F5:1 D5:1  C5:2 E5:1 D5:1
C5:1 E5:1 G5:1 E5:1  F5:1 A5:1 G5:2  E5:1 D5:1 G4:1 B4:1  C5:3 R:1"
BASS="C3 G2 F2 C3 C3 E3 F2 C3 D3 F2 G2 G2 C3 G2 C3 C3
C3 E3 F2 G2 C3 A2 G2 G2 C3 E3 G2 G2 F2 G2 C3 G2
C3 G2 F2 C3 C3 G2 C3 C3"

i=0
set --
for item in $MELODY; do
    note=${item%%:*}
    beats=${item##*:}
    length=$(awk "BEGIN { print $beats * $BEAT }")
    i=$((i + 1))
    if [ "$note" = R ]; then
        rest "$WORK/m$i.wav" "$length"
    else
        tone "$WORK/m$i.wav" "$length" pluck "$note" fade 0 "$length" 0.06
    fi
    set -- "$@" "$WORK/m$i.wav"
done
sox -R "$@" "$WORK/melody.wav"

i=0
set --
HALF=$(awk "BEGIN { print 2 * $BEAT }")
for note in $BASS; do
    i=$((i + 1))
    tone "$WORK/b$i.wav" "$HALF" pluck "$note" fade 0 "$HALF" 0.1 gain -5
    set -- "$@" "$WORK/b$i.wav"
done
sox -R "$@" "$WORK/bass.wav"

sox -R -m "$WORK/melody.wav" "$WORK/bass.wav" "$WORK/mix.wav"
sox -R "$WORK/mix.wav" "$WORK/doodle.wav" fade 0 0 1.2 reverb 20
wma "$WORK/doodle.wav" "Info/doodle.wma"

# ---------------------------------------------------------------- the workshop

python3 "$(dirname "$0")/room_puzzle.py" sounds "$GAME"
