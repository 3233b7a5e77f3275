/*
 * Turns level-script positions into flight records: a starting point plus a move kind, an
 * amplitude and two target fields. Straight flights store a destination there, and swinging ones a
 * phase and a spare value.
 */
#include "Classes/levels/Flight.h"

namespace cirrus::levels {
namespace {

Flight straight(kEnemyMove move, Spot from, Spot to, float amplitude) {
    return {from.point, {move, amplitude, to.point.x, to.point.y}};
}

} // namespace

// Converts at once, using the window's size at that moment: in a window of 480 by 800, {0.5, 1.1}
// becomes (240, 880).
Spot::Spot(double across, double up)
    : point{static_cast<float>(across * windowSize().width), static_cast<float>(up * windowSize().height)} {}

Flight waveAcross(Spot from, float amplitude, float phase, float spare) {
    // The spare value goes first and the phase last here. The sways below do the reverse, with a
    // fixed phase of 0 in the first field.
    return {from.point, {kMoveWaveAcross, amplitude, spare, phase}};
}

Flight swayRight(Spot from, float amplitude, float spare) {
    return {from.point, {kMoveSwayRight, amplitude, 0, spare}};
}

Flight sway(Spot from, float amplitude, float spare) {
    return {from.point, {kMoveSway, amplitude, 0, spare}};
}

Flight swayAttack(Spot from, float amplitude, float spare) {
    return {from.point, {kMoveSwayAttack, amplitude, 0, spare}};
}

Flight swayLeft(Spot from, float amplitude, float spare) {
    return {from.point, {kMoveSwayLeft, amplitude, 0, spare}};
}

Flight driftRight(double across) {
    return swayRight(top(across), 1, 1);
}

Flight driftLeft(double across) {
    return swayLeft(top(across), 1, 1);
}

Flight line(Spot from, Spot to, float amplitude) {
    return straight(kMoveLine, from, to, amplitude);
}

Flight lineAttack(Spot from, Spot to, float amplitude) {
    return straight(kMoveLineAttack, from, to, amplitude);
}

Flight descend(double across, float amplitude) {
    // Using the same fraction at both ends keeps the path vertical.
    return line(top(across), {across, 0}, amplitude);
}

Flight dive(Spot from, Spot to, float amplitude) {
    return straight(kMoveDive, from, to, amplitude);
}

Flight through(Spot from, Spot via, float amplitude) {
    return straight(kMoveThrough, from, via, amplitude);
}

Flight hover(Spot from, Spot at, float amplitude) {
    return straight(kMoveHover, from, at, amplitude);
}

Flight strike(Spot from, Spot at, float amplitude) {
    return straight(kMoveStrike, from, at, amplitude);
}

} // namespace cirrus::levels
