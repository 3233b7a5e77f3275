/*
 * Follows enemies through firing, flight and removal. Some tests let the game run and count
 * bullets at set times, while others call an enemy's own update, fire or removal directly, to
 * leave the rest of the battle out of the result. Bullet counts are totals for the field, so a
 * test that needs a fresh count starts a new battle or accounts for the bullets already there.
 */
#include "tests/Classes/battle/BattleTest.h"

namespace cirrus::playtest {
namespace {

using Enemies = BattleTest;

TEST_F(Enemies, EachKindOpensFireAfterASecondAndAHalf) {
    const struct {
        kEnemy kind;
        int before, after;
    } cases[] = {{kEnemyTwinGun, 0, 2},  {kEnemyScout, 0, 1}, {kEnemyOrbiter, 7, 7}, {kEnemyCrossfire, 0, 10},
                 {kEnemyFighter, 0, 1},  {kEnemyDrone, 0, 0}, {kEnemyBomber, 0, 6},  {kEnemyGunship, 0, 9},
                 {kEnemyCruiser, 0, 10}, {kEnemyStar, 0, 0},  {kEnemy{42}, 0, 2}};
    for (const auto& [kind, before, after] : cases) {
        SCOPED_TRACE(kind);
        // A new battle for each kind, so that the bullets of the one before are not counted.
        start();
        // Hovers where it is launched, so no approach flight comes before the shots.
        launch(kind, {300, 800}, {kMoveHover, 0, 300, 800});
        // The two counts are taken at 1.45 and 2.05 seconds, either side of the first shot at 1.5.
        // The orbiter has its seven bullets from the start and gains none.
        game.wait(1.45f);
        EXPECT_EQ(enemyBulletCount(), before);
        game.wait(0.6f);
        EXPECT_EQ(enemyBulletCount(), after);
    }
}

TEST_F(Enemies, AnAimedShotFliesThroughThePointOrElseStraightDown) {
    start();
    ZVBaseEnemy& scout = station(kEnemyScout, kHigh);
    for (const Vec2 line : {Vec2{-400, 300}, {30, -40}, {0, 0}})
        scout.fire(kHigh + line);
    // Each line is scaled to a speed of 200: (-400, 300) is 500 long, so it is multiplied by 0.4
    // to give (-160, 120), and (30, -40) by 4. A line of no length has no direction, and its shot
    // goes straight down.
    EXPECT_THAT(velocitiesOf(bullets().enemyBullets()),
                ElementsAre(IsNear(Vec2{-160, 120}, 0.1f), IsNear(Vec2{120, -160}, 0.1f),
                            IsNear(Vec2{0, -200}, 0.1f)));
}

TEST_F(Enemies, OnlyAKilledOrbiterLetsItsBulletsSpiralAway) {
    start();
    // Far from the field, so that no circling bullet is used up on her.
    pilot().setPosition({-2000, 0});
    ZVBaseEnemy& outside = station(kEnemyOrbiter, {320, 1200});
    game.wait(1);
    ASSERT_EQ(enemyBulletCount(), 7);
    EXPECT_NEAR(distance(bullets().enemyBullets().front()->position(), outside.position()), outside.width(),
                1);
    level->delEnemy(outside, false);
    EXPECT_EQ(enemyBulletCount(), 0);

    station(kEnemyOrbiter, kHigh);
    plantShot(kHigh, 100);
    game.step();
    const Ref<ZVBulletBase> released = bullets().enemyBullets().front();
    const float radius = distance(released->position(), kHigh);
    // A second orbiter shows that the released bullets keep circling the place where the first one
    // died, and do not pass to a new owner.
    ZVBaseEnemy& successor = station(kEnemyOrbiter, {100, 500});
    game.step(100);
    // The spiral widens by 0.003 of 640 a step, which is 1.92, and so by 192 in 100 steps.
    EXPECT_NEAR(distance(released->position(), kHigh), radius + 100 * 0.003f * 640, 1);
    level->delEnemy(successor, false);
    // The successor's seven went with it, and the seven left are the released ones.
    EXPECT_EQ(enemyBulletCount(), 7);
    game.wait(7);
    EXPECT_EQ(enemyBulletCount(), 0);
}

TEST_F(Enemies, AStarBurstsOnlyWhenItIsRemovedInsideTheWindow) {
    start();
    level->delEnemy(station(kEnemyStar, {320, 0}), true);
    EXPECT_EQ(enemyBulletCount(), 0);
    level->delEnemy(station(kEnemyStar, kHigh), false);
    EXPECT_EQ(enemyBulletCount(), 19);

    // Taking down the whole level removes this star inside the window too, yet adds nothing to the
    // 19 bullets.
    station(kEnemyStar, kHigh);
    level->removeFromParent();
    EXPECT_EQ(enemyBulletCount(), 19);
}

TEST_F(Enemies, FlightsEndWhereTheirPatternsSay) {
    start();
    // Launched only to learn the size of a drone, which the ends of the flights depend on.
    const float w = launch(kEnemyDrone, {}, {}).width();
    const float h = level->enemies().front()->height();
    // Each flight starts at (300, 900). The line towards (0, 500) runs along (-300, -400), and at
    // 7 units a step 50 steps cover 350 of its 500, which gives (90, 620).
    const struct {
        MoveStruct move;
        int steps;
        Vec2 then;
        std::function<bool(Vec2)> isEnd;
    } cases[] = {
        {{kMoveSwayRight, 3}, 108, {300 + 206.3f, 900 - 378}, [&](Vec2 p) { return p.y < -h; }},
        {{kMoveSwayLeft, 3}, 108, {300 - 206.3f, 900 - 378}, [&](Vec2 p) { return p.y < -h; }},
        {{kEnemyMove{11}, 3}, 217, {300, 900 - 759.5f}, [&](Vec2 p) { return p.y < -h; }},
        {{kMoveSwayAttack, 0}, 100, {300, 550}, [&](Vec2 p) { return p.y < -h; }},
        {{kMoveWaveAcross, 2}, 90, {300 + 315, 900 - 114.6f}, [&](Vec2 p) { return p.x > 640 + w; }},
        {{kMoveLine, 0, 0, 500}, 50, {90, 620}, [](Vec2 p) { return p.y < 500; }},
        {{kMoveLineAttack, 0, 300, 100}, 50, {300, 550}, [](Vec2 p) { return p.y < 100; }},
        {{kMoveThrough, 0, 330, 860}, 50, {510, 620}, [](Vec2 p) { return p.x >= 640; }},
    };
    for (const auto& [move, steps, then, isEnd] : cases) {
        SCOPED_TRACE(move.type);
        ZVBaseEnemy& enemy = launch(kEnemyDrone, {300, 900}, move);
        // The flight must be unfinished up to the step that meets isEnd, and finished right on it.
        // A case's steps must be fewer than its whole flight takes, or its position is never
        // compared.
        for (int step = 1; !isEnd(enemy.position()); ++step) {
            ASSERT_FALSE(enemy.IsMoveFinished());
            enemy.updata(kStepSeconds);
            if (step == steps) {
                EXPECT_THAT(enemy.position(), IsNear(then, 1));
            }
        }
        EXPECT_TRUE(enemy.IsMoveFinished());
    }
}

TEST_F(Enemies, TheyFaceTheirFlightUnlessTheirKindKeepsItsFacing) {
    start();
    const MoveStruct toTheRight{kMoveLine, 0, 600, 700};
    const ZVBaseEnemy& turning = launch(kEnemyDrone, {100, 700}, toTheRight);
    const ZVBaseEnemy& fixed = launch(kEnemyGunship, {100, 700}, toTheRight);
    game.step();
    // A rotation of 0 faces down and angles grow clockwise, so facing right is 270.
    EXPECT_NEAR(turning.rotation(), 270, 0.1f);
    EXPECT_EQ(fixed.rotation(), 0);
}

TEST_F(Enemies, AHovererLingersTenSecondsAndAStrikerFiresOnceAndClimbsAway) {
    start();
    // Held by Ref, so that the striker's height can still be read after the level has dropped it.
    const Ref<ZVBaseEnemy> hoverer = &launch(kEnemyDrone, {100, 1000}, {kMoveHover, 0, 100, 700});
    const Ref<ZVBaseEnemy> striker = &launch(kEnemyScout, {500, 1000}, {kMoveStrike, 0, 500, 900});
    game.wait(1.9f);
    EXPECT_EQ(enemyBulletCount(), 1) << "from its own timer";
    game.wait(0.3f);
    // Both bullets are the scout's, since a drone does not fire: one from its timer at 1.5
    // seconds, and one from the strike.
    EXPECT_EQ(enemyBulletCount(), 2);
    EXPECT_NEAR(striker->rotation() - 360, 30, 5) << "it faces the pilot, below on its left";

    // Brings the time to 9.9 seconds, just before the hoverer leaves, and the last wait brings it
    // to 11.
    game.wait(7.7f);
    EXPECT_THAT(level->enemies(), ElementsAre(hoverer));
    EXPECT_GT(striker->y(), 960);
    EXPECT_NEAR(hoverer->y(), 700, 7);
    game.wait(1.1f);
    EXPECT_TRUE(level->enemies().empty());
}

} // namespace
} // namespace cirrus::playtest
