/*
 * Scripts four levels as timelines of separate waves, mostly one per line. at() sets an absolute
 * second, so most waves can be retimed without moving the rest; a line without it continues from
 * the cursor of the line above and moves with it. every() spaces the enemies of a wave and
 * together() brings them in at once, and either also covers the lines that follow without at(). A
 * long wave does not hold back the next at(), so waves may overlap.
 */
#include "Classes/levels/idioms/Formations.h"
#include "Classes/levels/page1/Page1.h"

namespace cirrus::levels {

void level1(Script& script) {
    // Six at 0.2 s span one second, so the last of these comes just as the column from the
    // opposite edge begins at 2 s.
    script.at(1).every(0.2).column(6, kEnemyDrone, swayRight(top(0.06), 4));
    script.at(2).every(0.2).column(6, kEnemyDrone, swayLeft(top(0.93), 4));
    script.at(6).every(0.3).column(6, kEnemyDrone, swayLeft(top(0.9), 1));
    script.column(6, kEnemyDrone, swayRight(top(0.1), 1));
    // together() also covers the two lines below, so all three drones come down at 12 s, with the
    // carrier in the middle.
    script.at(12).together().one(kEnemyDrone, line(above(0.3), {0.3, -0.2}, 1));
    script.one(carrier(kEnemyDrone), line(above(0.5), {0.5, -0.1}, 1));
    script.one(kEnemyDrone, line(above(0.7), {0.7, 0}, 1));
    script.at(14).together().group(kEnemyDrone, {driftRight(0.6), driftLeft(0.8)});
    script.at(16).one(kEnemyTwinGun, hover(top(0.5), {0.7, 0.7}));
    script.at(18).every(0.5).column(6, kEnemyDrone, swayLeft(top(0.6), 4));
    script.at(22).every(0.1).group(kEnemyDrone, drifting({0.9, 0.8, 0.7}));
    script.at(24).every(0.1).group(kEnemyDrone, drifting({0.1, 0.2, 0.3}));
    script.at(25).every(0.5).column(12, kEnemyDrone, swayRight(top(0.06), 4));
    script.at(32).one(carrier(kEnemyDrone), hover(top(0.5), {0.7, 0.8}));
    script.at(34).every(0.5).column(6, kEnemyDrone, swayLeft(top(0.9), 4));
    script.at(37).every(0.5).column(3, kEnemyDrone, driftLeft(0.9));
    // At 0.5 s the third drone of the line above is due at 38 s, the moment this column starts.
    script.at(38).every(0.5).column(3, kEnemyDrone, driftLeft(0.9), CargoOn{3});
    script.at(40).together().group(kEnemyDrone, boxIn());
    // From here on the waves are twin guns alone. Three at 2 s come at 41, 43 and 45 s, the last
    // of them after the crossing group has started at 44 s.
    script.at(41).every(2).column(3, kEnemyTwinGun, driftLeft(0.5));
    script.at(44).every(0.5).group(kEnemyTwinGun, crossOver());
    script.at(46).together().one(kEnemyTwinGun, line(above(0.1), {0.1, 0}, 1));
    script.one(kEnemyTwinGun, line(above(0.3), {0.3, 0}, 1));
    script.one(kEnemyTwinGun, line(above(0.7), {0.7, 0}, 2));
    script.one(carrier(kEnemyTwinGun), line(above(0.9), {0.9, 0}, 1));
    script.at(48).every(0.5).group(kEnemyTwinGun, drifting({0.2, 0.8}));
}

void level3(Script& script) {
    script.at(1).every(0.4).column(6, kEnemyScout, waveAcross({0, 0.87}, 4, 1));
    script.at(5).every(0.4).column(6, kEnemyScout, waveAcross({0, 0.67}, -4, -1));
    // Four drones, then four twin guns. The element type is deduced from the entries, so all of
    // them must be of one type or this does not compile.
    const std::vector twoWings{kEnemyDrone,   kEnemyDrone,   kEnemyDrone,   kEnemyDrone,
                               kEnemyTwinGun, kEnemyTwinGun, kEnemyTwinGun, kEnemyTwinGun};
    script.at(9).every(0.1).mixedGroup(twoWings, fan(0.8), PowerUpsOn{4});
    script.at(13).together().mixedGroup({kEnemyDrone, kEnemyTwinGun, kEnemyTwinGun, kEnemyDrone},
                                        closeRanks(0.9, 0.6));
    script.at(16).every(0.5).column(6, kEnemyDrone, swayLeft(top(0.6), 2));
    // The fighters take up where the drones stop and fly the same path, so a change to the count
    // or spacing of the drones moves them too.
    script.column(6, kEnemyFighter, swayLeft(top(0.6), 2));
    script.at(20).every(0.4).column(6, kEnemyDrone, swayRight(top(0.4), 2));
    script.at(23).every(0.4).column(6, kEnemyFighter, swayLeft(top(0.6), 2));
    script.one(carrier(kEnemyTwinGun), driftLeft(0.5));
    script.at(26).every(0.4).column(6, kEnemyDrone, swayLeft(top(0.8), 2));
    script.at(29).every(0.4).column(6, kEnemyFighter, swayLeft(top(0.5), 2));
    // A column of six at 0.4 s spans 2 s, so from 29 to 37 s each column ends just as the next
    // begins, with fighters and drones taking turns.
    script.at(31).every(0.4).column(6, kEnemyDrone, swayLeft(top(0.4), 2));
    script.at(33).every(0.4).column(6, kEnemyFighter, swayLeft(top(0.6), 2));
    script.at(35).every(0.4).column(6, kEnemyDrone, swayLeft(top(0.2), 2));
    script.at(37).every(0.5).column(6, kEnemyFighter, swayLeft(top(0.8), 2));
    script.at(39).together().group(kEnemyTwinGun, driftingPair());
    script.at(41).together().group(kEnemyTwinGun, driftingPair());
    script.at(43).together().group(kEnemyTwinGun, pincer(1, 0.1));
    script.at(45).one(kEnemyTwinGun, hover(top(0.5), {0.7, 0.8}));
    script.at(47).together().group(kEnemyTwinGun, driftingPair());
    script.at(49).together().group(kEnemyTwinGun, pincer(0.3, 0.4));
    // The pincer above comes in all at once and leaves the cursor at 49 s, so this carrier arrives
    // with it.
    script.one(carrier(kEnemyCrossfire), hover(top(0.5), {0.7, 0.8}));
    script.at(51).together().group(kEnemyTwinGun, driftingPair(0.8, 0.2));
    script.at(53).every(0.5).column(6, kEnemyScout, swayRight(top(0.6), 1));
    script.at(56).together().group(kEnemyTwinGun, drifting({0.2, 0.4, 0.6, 0.8}), PowerUpsOn{1});
}

void level11(Script& script) {
    // Laid first; since at(9) below is absolute, the cursor these raids leave has no effect on the
    // waves after them.
    raidsFromTheLeft(script, 5, 7);
    script.at(9).one(carrier(kEnemyGunship), hover(top(0.5), {0.5, 0.8}));
    script.at(11).together().group(kEnemyTwinGun, split(0.7));
    script.at(13).every(0.5).group(kEnemyTwinGun, drifting({0.2, 0.8, 0.4, 0.6}));
    script.at(15).every(0.1).group(kEnemyTwinGun, fullFan(0.8, 0.8));
    script.at(18).every(0.1).group(kEnemyTwinGun, fullFan(0.6, 0.7));
    script.at(25).every(0.5).column(6, kEnemyScout, swayRight(top(0.5), 2));
    script.at(28).every(0.5).column(6, kEnemyScout, swayRight(top(0.3), 2));
    script.at(30).every(0.5).column(6, kEnemyScout, swayRight(top(0.7), 2));
    script.at(32).one(carrier(kEnemyCruiser), hover(top(0.5), {0.5, 0.7}));
    script.at(37).together().mixedGroup({kEnemyBomber, kEnemyGunship}, scissors());
    script.at(43).together().group(kEnemyGunship, threeFronts());
    script.at(48).every(0.1).group(kEnemyDrone, wall({0.9, 0.7, 0.6, 0.4, 0.3, 0.1}, 0, 0.4));
    // 18 at 0.5 s last until 60.5 s, so the fighter groups at 56 and 59 s descend while scouts are
    // still coming.
    script.at(52).every(0.5).column(18, kEnemyScout, waveAcross({0, 0.7}, 4, 1));
    // Lanes run from the right edge inwards; the group at 59 s mirrors them from the left, 0.1 for
    // 0.9 and so on.
    script.at(56).every(0.1).group(kEnemyFighter, descending({0.9, 0.8, 0.7, 0.6}), PowerUpsOn{1});
    script.at(59).every(0.1).group(kEnemyFighter, descending({0.1, 0.2, 0.3, 0.4}));
    script.at(63).every(0.1).group(kEnemyCrossfire, descending({0.2, 0.4, 0.6, 0.8}));
}

// In the first four waves drones swaying left from 0.8 and fighters swaying right from 0.2 take
// turns every 2 s, which is the span of one column at 0.4 s.
void level12(Script& script) {
    script.at(1).every(0.4).column(6, kEnemyDrone, swayLeft(top(0.8), 2));
    script.at(3).every(0.4).column(6, kEnemyFighter, swayRight(top(0.2), 2));
    script.at(5).every(0.4).column(6, kEnemyDrone, swayLeft(top(0.8), 2));
    script.at(7).every(0.4).column(6, kEnemyFighter, swayRight(top(0.2), 2));
    script.at(10).one(carrier(kEnemyCrossfire), hover(top(0.5), {0.3, 0.8}));
    script.at(14).every(0.6).column(6, kEnemyDrone, swayLeft(top(0.4), 2));
    script.at(17).every(0.6).column(6, kEnemyDrone, swayLeft(top(0.8), 4));
    script.at(22).every(0.6).column(6, kEnemyDrone, swayRight(top(0.4), 4));
    script.at(25).one(kEnemyCrossfire, hover(top(0.3), {0.3, 0.8}));
    script.at(26).one(kEnemyTwinGun, hover(top(0.7), {0.7, 0.6}));
    script.at(30).every(0.4).column(6, kEnemyDrone, sway(top(0.3), 2));
    // The second at(30) takes the cursor back to the start of the column above; without it this
    // column would follow that one instead of flying alongside.
    script.at(30).every(0.4).column(6, kEnemyDrone, sway(top(0.5), 2));
    script.at(33).every(0.1).mixedGroup({kEnemyTwinGun, kEnemyDrone}, picketLine(0.8), PowerUpsOn{2});
    script.at(37).every(0.4).column(6, kEnemyScout, waveAcross(top(0.1), 4, 3));
    script.at(40).every(0.4).column(6, kEnemyScout, waveAcross(top(0.3), 4, 3));
    script.at(43).together().mixedGroup({kEnemyCrossfire, kEnemyTwinGun}, split(0.8));
    script.at(47).every(0.1).mixedGroup({kEnemyTwinGun, kEnemyDrone}, picketLine(0.5));
    // Tridents at 50, 58 and 62 s alternate with scatters from 53 s on. Tridents come in together
    // and scatters 0.1 s apart, so each of these lines has to set its own spacing.
    script.at(50).together().mixedGroup({kEnemyTwinGun, kEnemyCrossfire}, trident());
    script.at(53).every(0.1).mixedGroup({kEnemyDrone, kEnemyTwinGun}, scatter());
    script.at(56).every(0.1).mixedGroup({kEnemyDrone, kEnemyTwinGun}, scatter());
    script.at(58).together().mixedGroup({kEnemyTwinGun, kEnemyCrossfire}, trident());
    script.at(60).every(0.1).mixedGroup({kEnemyDrone, kEnemyTwinGun}, scatter());
    script.at(62).together().mixedGroup({kEnemyTwinGun, kEnemyCrossfire}, trident());
    // Closes the level 4 s after the last trident, with the picket line of 47 s again, this time
    // with power-ups.
    script.at(66).every(0.1).mixedGroup({kEnemyTwinGun, kEnemyDrone}, picketLine(0.5), PowerUpsOn{4});
}

} // namespace cirrus::levels
