#!/bin/sh
# Renders an ABC score in 4/4 as an MP3 file that loops: render.sh SCORE.abc SOUNDFONT.sf2 OUT.mp3
set -eu
score=$1 soundfont=$2 out=$3
rate=44100
peak_db=-7 # leaves room for the effects
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# abc2midi succeeds whatever it finds wrong, so its complaints have to be looked for.
abc2midi "$score" -o "$work/tune.mid" >"$work/log"
if grep -E 'Error|Warning' "$work/log" >&2; then
    echo "$score: the score has faults" >&2
    exit 1
fi

# The listing ends with the tune's length in ticks, 1920 to the bar.
bars=$(midi2abc "$work/tune.mid" -midigram | awk 'END { print int($1 / 1920 + 0.5) }')
tempo=$(sed -n 's|^Q:1/4=||p' "$score")
length=$((bars * 4 * 60 * rate / tempo))s

fluidsynth -n -i -q -r $rate -g 0.3 -O float -F "$work/played.wav" \
    -o synth.reverb.room-size=0.6 -o synth.reverb.damp=0.3 -o synth.reverb.width=0.9 -o synth.reverb.level=0.6 \
    "$soundfont" "$work/tune.mid"

# What rings on after the last bar is laid over the first.
sox -V1 "$work/played.wav" "$work/tail.wav" trim "$length"
sox -V1 -m -v 1 "$work/played.wav" -v 1 "$work/tail.wav" "$work/loop.wav" trim 0 "$length"

# Filters remember, so they run through the last seconds first and reach the start as they will leave the end.
sox -V1 "$work/loop.wav" "$work/run-up.wav" trim -2
sox -V1 -R "$work/run-up.wav" "$work/loop.wav" -b 16 "$work/master.wav" \
    highpass 32 treble +3 5000 gain -n -6 compand 0.002,0.12 6:-70,-70,-20,-20,0,-11 0 -90 0.004 \
    trim 2 gain -n $peak_db

# LAME's header records the padding that it adds, and the decoder takes it off again. With fewer bits, or
# with its low-pass filter, the abrupt first samples would come out as a faint tick.
lame --quiet -b 256 --lowpass -1 "$work/master.wav" "$out"
