#!/usr/bin/env bash
# Regenerates the game's sound effects and its two music loops (the click has its own recipe in
# make-click.sh). Effects are mono 16-bit at 22.05 kHz WAV, short and soft-edged so that many
# may overlap; the loops are Ogg Vorbis of a little over a minute, in sections that change the
# harmony, the pattern and the instruments, made of whole notes so that the end joins the start
# without a click. Repeatable (-R) and undithered (-D): the committed files only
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

# Music: each loop is 32 bars at 120 beats per minute (64 s), four sections of 8 bars, so that a
# level's minutes do not hear the same 8 s again and again.
# Play: a plucked arpeggio and bass throughout; the sections change the chords and the arpeggio's
# pattern, a soft lead sings over two of them, and a light kick and hat drive the middle ones.
# Popups: slow sine pads over the same kind of harmony, quieter, with a few soft bell notes in two
# sections, so a popup calms the yard.
voice() { # voice OUT WAVE GAIN NOTE-SECONDS NOTES... : one note per item, "-" for a rest
    local out=$1 wave=$2 gain=$3 length=$4
    shift 4
    local parts=() i=0 release
    release=$(echo "$length * 0.6" | bc -l)
    for pitch in "$@"; do
        local part="$work/$(basename "$out" .wav)-$i.wav"
        if [ "$pitch" = - ]; then
            sox -R -D -n -r 22050 -c 1 -b 16 "$part" trim 0 "$length"
        else
            sox -R -D -n -r 22050 -c 1 -b 16 "$part" synth "$length" "$wave" "$pitch" \
                fade q 0.005 "$length" "$release" gain "$gain"
        fi
        parts+=("$part")
        i=$((i + 1))
    done
    sox -R -D "${parts[@]}" "$out"
}
# Chord tones (root, third, fifth, octave) and the two arpeggio patterns over them.
declare -A chord=([Am]="A3 C4 E4 A4" [F]="F3 A3 C4 F4" [C]="C4 E4 G4 C5" [G]="G3 B3 D4 G4"
    [Em]="E3 G3 B3 E4" [Dm]="D3 F3 A3 D4" [E]="E3 G#3 B3 E4" [Bb]="A#3 D4 F4 A#4")
declare -A root=([Am]=A [F]=F [C]=C [G]=G [Em]=E [Dm]=D [E]=E [Bb]=A#)
arpeggio() { # arpeggio PATTERN CHORDS... : eight eighth notes per chord
    for name in "${@:2}"; do
        read -r r t f o <<<"${chord[$name]}"
        case $1 in
            up) echo "$r $t $f $o $f $t $r $f" ;;
            wave) echo "$r $f $o $f $t $f $o $t" ;;
            sparse) echo "$r - $f - $o - $f -" ;;
        esac
    done
}
bass() { # bass CHORDS... : the root low and an octave up, half a bar each
    for name in "$@"; do echo "${root[$name]}1 ${root[$name]}2"; done
}
verse=(Am F C G Am F C G)
lift=(F G Em Am F G Em E)
turn=(Dm Am Bb E Dm Am Bb G)
mapfile -t -d ' ' arp < <(printf '%s ' $(arpeggio up "${verse[@]}") $(arpeggio wave "${lift[@]}") \
    $(arpeggio sparse "${turn[@]}") $(arpeggio wave "${verse[@]}"))
mapfile -t -d ' ' low < <(printf '%s ' $(bass "${verse[@]}" "${lift[@]}" "${turn[@]}" "${verse[@]}"))
# The lead, in quarter notes: silent in the first and third sections.
rest8=$(printf -- '- %.0s' {1..32})
lead=($rest8
    C5 A4 C5 D5 D5 B4 D5 E5 E5 D5 B4 G4 A4 - - - C5 A4 C5 D5 D5 B4 D5 E5 E5 D5 B4 G4 G#4 - B4 -
    $rest8
    E5 - C5 E5 A5 - F5 E5 E5 D5 C5 E5 D5 - B4 G4 E5 - C5 E5 A5 - C6 A5 G5 E5 C5 E5 D5 B4 G4 -)
voice "$work/arp.wav" pluck -14 0.25 "${arp[@]}"
voice "$work/bass.wav" pluck -10 1.0 "${low[@]}"
voice "$work/lead.wav" triangle -24 0.5 "${lead[@]}"
# Drums, one bar each: a kick on the beats under a hat on the off-beats, or silence.
sox -R -D -n -r 22050 -c 1 -b 16 "$work/kick.wav" synth 0.5 sine 90-40 fade q 0.002 0.5 0.4 gain -12
sox -R -D -n -r 22050 -c 1 -b 16 "$work/hat0.wav" synth 0.25 whitenoise gain -20 fade q 0.001 0.25 0.23 \
    highpass 3000 gain -10
sox -R -D -n -r 22050 -c 1 -b 16 "$work/quiet.wav" trim 0 0.25
sox -R -D "$work/quiet.wav" "$work/hat0.wav" "$work/hat.wav"
sox -R -D "$work/hat.wav" "$work/hat.wav" "$work/hat.wav" "$work/hat.wav" "$work/hats.wav"
sox -R -D "$work/kick.wav" "$work/kick.wav" "$work/kick.wav" "$work/kick.wav" "$work/kicks.wav"
sox -R -D -m "$work/kicks.wav" "$work/hats.wav" "$work/beat.wav"
sox -R -D -n -r 22050 -c 1 -b 16 "$work/still.wav" trim 0 2
drums=()
for section in still beat beat still; do
    for _ in 1 2 3 4 5 6 7 8; do drums+=("$work/$section.wav"); done
done
sox -R -D "${drums[@]}" "$work/drums.wav"
sox -R -D -m "$work/arp.wav" "$work/bass.wav" "$work/lead.wav" "$work/drums.wav" -C 0 music-play.ogg \
    gain -6 lowpass 5000 gain -n -10

# Popups: two chords a bar as whole notes of 2 s, two pad voices and a few bell notes.
calm=(Am F C G Am F C G Dm Am F E Dm Am F E F C G Am F C G Am Am F C G Am F Dm E)
pad1=() pad2=()
for name in "${calm[@]}"; do
    read -r r t f o <<<"${chord[$name]}"
    pad1+=("$r") pad2+=("$f")
done
voice "$work/pad1.wav" sine -20 2.0 "${pad1[@]}"
voice "$work/pad2.wav" sine -22 2.0 "${pad2[@]}"
rest16=$(printf -- '- %.0s' {1..16})
bells=($rest16 $rest16 E5 - - - C5 - - - A4 - - - G#4 - - - E5 - - - C5 - - - A4 - - - B4 - - -
    $rest16 $rest16 C5 - - - A4 - - - G4 - E5 - D5 - - - C5 - - - A4 - - - B4 - - - G#4 - - -)
voice "$work/bells.wav" pluck -30 0.5 "${bells[@]}"
sox -R -D -m "$work/pad1.wav" "$work/pad2.wav" "$work/bells.wav" -C 0 music-popup.ogg tremolo 0.5 30 \
    gain -n -18
