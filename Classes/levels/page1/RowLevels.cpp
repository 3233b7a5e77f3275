/*
 * Builds five levels out of rows, each laid out as a table that reads from top to bottom in time
 * and from left to right across the window. Four anchor the cursor at second 0 and pass their own
 * table to rowFormation; level10 takes its tables from starRows, which does the anchoring. A row's
 * time is its index from zero times the interval, so inserting or removing one shifts all later
 * rows. The mix of kinds is constant within each of the four tables, and only the places change.
 */
#include "Classes/levels/idioms/RowFormation.h"
#include "Classes/levels/idioms/StarRows.h"
#include "Classes/levels/page1/Page1.h"

namespace cirrus::levels {

// One crossfire and four drones in each row. The crossfire changes lane from row to row except
// between rows 13 and 14, which both have it in the fourth lane.
void level2(Script& script) {
    // 16 rows, 3 s apart where the other levels here use 2.5 s: the last comes at 45 s and the
    // cursor ends at 48 s. Five drones are carriers, in rows 1, 4, 7, 12 and 15, hence at 0, 9,
    // 18, 33 and 42 s; moving a carrier to another row moves it in time as well.
    rowFormation(script.at(0), 3,
                 {
                     {kEnemyDrone, kEnemyCrossfire, carrier(kEnemyDrone), kEnemyDrone, kEnemyDrone},
                     {kEnemyCrossfire, kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyDrone},
                     {kEnemyDrone, kEnemyDrone, kEnemyCrossfire, kEnemyDrone, kEnemyDrone},
                     {kEnemyDrone, carrier(kEnemyDrone), kEnemyDrone, kEnemyCrossfire, kEnemyDrone},
                     {kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyCrossfire},
                     {kEnemyDrone, kEnemyCrossfire, kEnemyDrone, kEnemyDrone, kEnemyDrone},
                     {kEnemyCrossfire, kEnemyDrone, kEnemyDrone, carrier(kEnemyDrone), kEnemyDrone},
                     {kEnemyDrone, kEnemyCrossfire, kEnemyDrone, kEnemyDrone, kEnemyDrone},
                     {kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyCrossfire, kEnemyDrone},
                     {kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyCrossfire},
                     {kEnemyDrone, kEnemyDrone, kEnemyCrossfire, kEnemyDrone, kEnemyDrone},
                     {kEnemyDrone, kEnemyCrossfire, kEnemyDrone, kEnemyDrone, carrier(kEnemyDrone)},
                     {kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyCrossfire, kEnemyDrone},
                     {kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyCrossfire, kEnemyDrone},
                     {kEnemyDrone, kEnemyCrossfire, carrier(kEnemyDrone), kEnemyDrone, kEnemyDrone},
                     {kEnemyDrone, kEnemyDrone, kEnemyDrone, kEnemyCrossfire, kEnemyDrone},
                 });
}

// Two crossfires and three scouts in each row, so twice as many crossfires abreast as in level2.
// Rows 10 to 14 keep one of them in the middle lane, and rows 12 to 14 repeat the same places,
// with the pair in the third and fourth lanes.
void level4(Script& script) {
    // 21 rows at 2.5 s: the last comes at 50 s and the cursor ends at 52.5 s. Every fourth row
    // from the first to the seventeenth has a carrier, which spaces them 10 s apart, at 0, 10, 20,
    // 30 and 40 s. An extra row between two of them would stretch that gap to 12.5 s.
    rowFormation(script.at(0), 2.5,
                 {
                     {kEnemyScout, kEnemyScout, kEnemyCrossfire, carrier(kEnemyScout), kEnemyCrossfire},
                     {kEnemyCrossfire, kEnemyScout, kEnemyCrossfire, kEnemyScout, kEnemyScout},
                     {kEnemyScout, kEnemyCrossfire, kEnemyScout, kEnemyCrossfire, kEnemyScout},
                     {kEnemyCrossfire, kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyScout},
                     {kEnemyCrossfire, carrier(kEnemyScout), kEnemyScout, kEnemyScout, kEnemyCrossfire},
                     {kEnemyScout, kEnemyCrossfire, kEnemyCrossfire, kEnemyScout, kEnemyScout},
                     {kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyCrossfire, kEnemyScout},
                     {kEnemyScout, kEnemyCrossfire, kEnemyScout, kEnemyCrossfire, kEnemyScout},
                     {kEnemyScout, kEnemyCrossfire, kEnemyScout, carrier(kEnemyScout), kEnemyCrossfire},
                     {kEnemyCrossfire, kEnemyScout, kEnemyCrossfire, kEnemyScout, kEnemyScout},
                     {kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyScout, kEnemyCrossfire},
                     {kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyCrossfire, kEnemyScout},
                     {kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyCrossfire, carrier(kEnemyScout)},
                     {kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyCrossfire, kEnemyScout},
                     {kEnemyCrossfire, kEnemyScout, kEnemyScout, kEnemyScout, kEnemyCrossfire},
                     {kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyScout, kEnemyCrossfire},
                     {kEnemyScout, carrier(kEnemyScout), kEnemyCrossfire, kEnemyCrossfire, kEnemyScout},
                     {kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyCrossfire, kEnemyScout},
                     {kEnemyCrossfire, kEnemyScout, kEnemyScout, kEnemyCrossfire, kEnemyScout},
                     {kEnemyScout, kEnemyCrossfire, kEnemyCrossfire, kEnemyScout, kEnemyScout},
                     {kEnemyCrossfire, kEnemyScout, kEnemyCrossfire, kEnemyScout, kEnemyScout},
                 });
}

// Three bombers and two drones in each row. Rows 11 and 12 are the only neighbours in this table
// that are the same.
void level6(Script& script) {
    // 28 rows at 2.5 s: the last comes at 67.5 s and the cursor ends at 70 s. The three carriers
    // are all in the middle lane and nine rows apart, at 0, 22.5 and 45 s. The third is a bomber
    // where the first two are drones; it stands in for a plain bomber, so its row keeps the same
    // mix.
    rowFormation(script.at(0), 2.5,
                 {
                     {kEnemyBomber, kEnemyBomber, carrier(kEnemyDrone), kEnemyDrone, kEnemyBomber},
                     {kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyDrone},
                     {kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyBomber},
                     {kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyDrone, kEnemyBomber},
                     {kEnemyDrone, kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyDrone},
                     {kEnemyDrone, kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyDrone, kEnemyBomber},
                     {kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyDrone},
                     {kEnemyBomber, kEnemyDrone, carrier(kEnemyDrone), kEnemyBomber, kEnemyBomber},
                     {kEnemyDrone, kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyBomber},
                     {kEnemyDrone, kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyDrone},
                     {kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyDrone, kEnemyBomber},
                     {kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyDrone, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyDrone},
                     {kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyBomber},
                     {kEnemyBomber, kEnemyDrone, carrier(kEnemyBomber), kEnemyBomber, kEnemyDrone},
                     {kEnemyDrone, kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyDrone, kEnemyDrone, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyDrone, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyDrone},
                     {kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyDrone},
                     {kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyDrone, kEnemyBomber},
                     {kEnemyDrone, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyDrone},
                     {kEnemyBomber, kEnemyDrone, kEnemyDrone, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyDrone, kEnemyBomber, kEnemyDrone, kEnemyBomber},
                 });
}

// Four bombers and one twin gun in each row. The twin gun stays in the second lane for three rows
// running in rows 19 to 21 and again in rows 27 to 29, and takes the leftmost lane only in rows
// 15, 18 and 26.
void level8(Script& script) {
    // 31 rows, the longest table in this file: the last comes at 75 s and the cursor ends at 77.5
    // s. Its only carriers are twin guns in the fourth lane of rows 1 and 16, so 37.5 s pass
    // between them and the last 15 rows bring none.
    rowFormation(script.at(0), 2.5,
                 {
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, carrier(kEnemyTwinGun), kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun},
                     {kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber},
                     {kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, carrier(kEnemyTwinGun), kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun},
                     {kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber},
                     {kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                     {kEnemyBomber, kEnemyBomber, kEnemyBomber, kEnemyTwinGun, kEnemyBomber},
                     {kEnemyBomber, kEnemyTwinGun, kEnemyBomber, kEnemyBomber, kEnemyBomber},
                 });
}

// starRows sets the cursor to 0 itself, so this level passes the script as it is. With a breather
// of 5 s the second run starts at 50 s, its last row comes at 92.5 s, and the cursor ends at 95 s.
void level10(Script& script) {
    starRows(script, kEnemyGunship, 5);
}

} // namespace cirrus::levels
