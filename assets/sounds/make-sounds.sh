#!/usr/bin/env bash
# Regenerates the game's sound effects and its two music loops (the click has its own recipe in
# make-click.sh). Effects are mono 16-bit at 22.05 kHz WAV, short and soft-edged so that many
# may overlap; the loops are Ogg Vorbis of a few seconds, made of whole notes so that the end
# joins the start without a click. Repeatable (-R) and undithered (-D): the committed files only
# change when a recipe does. Levels stay well under full scale, because the game adds up to
# sixteen effects and a loop at once.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/help.sh" "$@"
set -euo pipefail
require sox bc
cd "$(dirname "${BASH_SOURCE[0]}")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fx() { # fx NAME SOX-ARGUMENTS... : one effect from a synth recipe
    local name=$1
    shift
    sox -R -D -n -r 22050 -c 1 -b 16 "$name.wav" "$@"
}

# Hits: a ball against the walls (a dull thud), a flipper (a wooden tock) and a block (a bright
# tick). Each is played a little higher or lower on every hit, so they are plain single notes.
fx hit-wall synth 0.05 sine 180 brownnoise mix fade q 0.001 0.05 0.045 gain -6
fx hit-flipper synth 0.06 triangle 330 fade q 0.001 0.06 0.055 gain -6 lowpass 2500 gain -n -8
fx hit-block synth 0.04 sine 1320 sine mix 1980 fade q 0.001 0.04 0.036 gain -9
# A block breaking: a short burst of filtered noise over a falling tone.
fx break synth 0.12 pinknoise synth 0.12 sine mix 900-300 fade q 0.001 0.12 0.11 \
    gain -6 bandpass 1400 1.5 gain -n -6
# Flippers: a quick rising swish up, a softer falling one down.
fx flipper-up synth 0.07 sine 260-620 whitenoise mix fade q 0.003 0.07 0.05 gain -6 lowpass 3000 gain -n -14
fx flipper-down synth 0.06 sine 520-240 fade q 0.003 0.06 0.05 gain -16
# The kicker pad: a springy upward sweep.
fx kicker synth 0.16 square 180-1100 fade q 0.002 0.16 0.12 gain -6 lowpass 2400 gain -n -14
# A ball served (two notes) and an extra ball (three notes climbing).
note() { # note FILE SECONDS WAVE PITCH GAIN
    sox -R -D -n -r 22050 -c 1 -b 16 "$1" synth "$2" "$3" "$4" fade q 0.004 "$2" "$(echo "$2 * 0.7" | bc -l)" gain "$5"
}
note "$work/s1.wav" 0.08 triangle E5 -10
note "$work/s2.wav" 0.14 triangle B5 -10
sox -R -D "$work/s1.wav" "$work/s2.wav" serve.wav
note "$work/x1.wav" 0.07 square G5 -20
note "$work/x2.wav" 0.07 square B5 -20
note "$work/x3.wav" 0.16 square D6 -20
sox -R -D "$work/x1.wav" "$work/x2.wav" "$work/x3.wav" extra-ball.wav
# The level won: a bright major arpeggio ending on a held chord; lost: a falling minor line.
note "$work/w1.wav" 0.12 triangle C5 -8
note "$work/w2.wav" 0.12 triangle E5 -8
note "$work/w3.wav" 0.12 triangle G5 -8
sox -R -D -n -r 22050 -c 1 -b 16 "$work/w4.wav" synth 0.7 pluck C5 pluck mix E5 pluck mix G5 fade q 0.004 0.7 0.5 gain -6
sox -R -D "$work/w1.wav" "$work/w2.wav" "$work/w3.wav" "$work/w4.wav" win.wav
note "$work/l1.wav" 0.22 triangle G4 -8
note "$work/l2.wav" 0.22 triangle D#4 -8
note "$work/l3.wav" 0.5 triangle C4 -8
sox -R -D "$work/l1.wav" "$work/l2.wav" "$work/l3.wav" lose.wav
# A ball lost down the drain: a short falling whistle.
fx ball-lost synth 0.3 sine 700-180 fade q 0.005 0.3 0.2 gain -12
# Popups: a soft blip up on opening, down on closing.
fx popup-open synth 0.09 sine 600-900 fade q 0.003 0.09 0.06 gain -12
fx popup-close synth 0.09 sine 900-600 fade q 0.003 0.09 0.06 gain -14

# Music. Play: a plucked bass and arpeggio over four bars of eighth notes at 120 beats per
# minute (8 s). Popups: the same harmony as slow soft pads, quieter, so a popup calms the yard.
loop() { # loop OUT WAVE GAIN NOTE-SECONDS NOTES...
    local out=$1 wave=$2 gain=$3 length=$4
    shift 4
    local parts=() i=0
    for pitch in "$@"; do
        sox -R -D -n -r 22050 -c 1 -b 16 "$work/n$i.wav" synth "$length" "$wave" "$pitch" \
            fade q 0.005 "$length" "$(echo "$length * 0.6" | bc -l)" gain "$gain"
        parts+=("$work/n$i.wav")
        i=$((i + 1))
    done
    sox -R -D "${parts[@]}" "$out"
}
arpeggio=(A3 C4 E4 A4 E4 C4 A3 E4 F3 A3 C4 F4 C4 A3 F3 C4 C4 E4 G4 C5 G4 E4 C4 G4 G3 B3 D4 G4 D4 B3 G3 D4)
bass=(A1 A2 F1 F2 C2 C3 G1 G2)
loop "$work/arp.wav" pluck -14 0.25 "${arpeggio[@]}"
loop "$work/bass.wav" pluck -10 1.0 "${bass[@]}"
sox -R -D -m "$work/arp.wav" "$work/bass.wav" -C 0 music-play.ogg gain -6 lowpass 5000 gain -n -10
loop "$work/pad1.wav" sine -20 2.0 A3 F3 C4 G3
loop "$work/pad2.wav" sine -22 2.0 E4 C4 G4 D4
sox -R -D -m "$work/pad1.wav" "$work/pad2.wav" -C 0 music-popup.ogg tremolo 0.5 30 gain -n -18
