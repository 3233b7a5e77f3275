#!/bin/sh
# Renders a recipe as an MP3 file: render.sh RECIPE.sox OUT.mp3
#
# Each line "layer EFFECTS" is a chain of SoX effects that makes one voice out of nothing; the line
# "mix EFFECTS" is applied to their sum.
set -eu
recipe=$1 out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$recipe: $1" >&2
    exit 1
}

# -R makes the noise the same in every build.
set --
while read -r kind effects; do
    case $kind in
    layer)
        sox -V1 -R -r 44100 -c 1 -n -e float "$work/$#.wav" $effects || fail "cannot make the layer: $effects"
        set -- "$@" "$work/$#.wav"
        ;;
    mix)
        sox -V1 -R -m "$@" -b 16 "$work/mix.wav" $effects || fail "cannot mix: $effects"
        ;;
    '' | '#'*) ;;
    *) fail "\"$kind\" is neither layer nor mix" ;;
    esac
done <"$recipe"

[ -f "$work/mix.wav" ] || fail "the line \"mix\" is missing"
lame --quiet -b 128 "$work/mix.wav" "$out"
