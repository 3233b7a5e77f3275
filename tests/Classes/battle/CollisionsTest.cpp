/*
 * Places bullets, shots and enemies right on their targets, takes a step and reads what the
 * collision pass did to lives, score, drops and the bullets left over. Waiting between steps lets
 * the timed states, such as the hurt colour and the shield, run out.
 */
#include "tests/Classes/battle/BattleTest.h"

namespace cirrus::playtest {
namespace {

using Collisions = BattleTest;

TEST_F(Collisions, OnlyThePilotsCoreIsHitAndByOneBulletAFrame) {
    start();
    plantEnemyBullet({});
    ZVBulletBase& grazing = *bullets().enemyBullets().front();
    // Half a unit beyond the reach, which is a quarter of the bullet's width plus a sixth of the
    // pilot's. For widths of 16 and 60 the reach is 14, so 14.5 misses, and the move by 1 below
    // makes it 13.5, a hit.
    grazing.setPosition(pilot().position() + Vec2{0.25f * grazing.width() + pilot().width() / 6 + 0.5f, 0});
    game.step();
    EXPECT_EQ(pilot().life(), 3);

    grazing.setX(grazing.x() - 1);
    plantEnemyBullet(pilot().position());
    game.step();
    EXPECT_EQ(enemyBulletCount(), 1);
    game.step();
    EXPECT_EQ(enemyBulletCount(), 0);
    EXPECT_EQ(pilot().life(), 2) << "the second one came in her second of grace";
}

TEST_F(Collisions, TheShieldTakesEveryBulletAtOnceForThreeSeconds) {
    userData().protectCount = 1;
    start();
    pilot().ChangeLife(-1);
    // Leaves a tenth of a second of the shield's three, and the wait of 0.15 after the hits goes
    // past its end.
    game.wait(2.9f);
    // Near both edges and in the middle, so one step has to clear three bullets, where the bare
    // core takes one.
    for (const float side : {-0.45f, 0.0f, 0.45f})
        plantEnemyBullet(pilot().position() + pilot().shield().size().at(side, 0));
    game.step();
    EXPECT_EQ(enemyBulletCount(), 0);
    EXPECT_EQ(pilot().life(), 2);
    game.wait(0.15f);
    EXPECT_FALSE(pilot().shield().isVisible());
    EXPECT_EQ(pilot().color(), kWhite);
}

TEST_F(Collisions, AnEnemyDiesBelowZeroAndLeavesItsDrops) {
    start();
    const ZVBaseEnemy& enemy = station(kEnemyFighter, kHigh, {1, 2, 0});
    plantShot(kHigh, 10);
    game.step();
    ASSERT_EQ(level->enemies().size(), 1u);
    EXPECT_EQ(enemy.color(), kHurtRed);
    game.wait(0.15f);
    EXPECT_EQ(enemy.color(), kWhite);

    // The first shot took the fighter's life from 10 to 0, which it survives. One more point
    // brings it to -1, so the second of these shots finds no target and stays.
    plantShot(enemy.position(), 1);
    plantShot(enemy.position(), 1);
    game.step();
    EXPECT_EQ(bullets().bullets().size(), 1u);
    EXPECT_EQ(battle().GetEnemyScore(), 10);
    EXPECT_EQ(itemsOf(kItemPowerUp), 1);
    EXPECT_EQ(itemsOf(kItemFullPower), 2);
    EXPECT_EQ(itemsOf(kItemCrystal), 5);
}

TEST_F(Collisions, ANewcomerUsesUpAShotUnhurt) {
    start();
    // Launched rather than stationed, so it has not aged enough to be hurt: the shot of 1000 is
    // spent and its life stays 4.
    const ZVBaseEnemy& enemy = launch(kEnemyDrone, kHigh, {kMoveSwayRight, 3});
    plantShot(kHigh, 1000);
    game.step();
    ASSERT_EQ(level->enemies().size(), 1u);
    EXPECT_EQ(enemy.enemyData.life, 4);
    EXPECT_TRUE(bullets().bullets().empty());
}

TEST_F(Collisions, ARamScoresAndHurtsButDropsNothing) {
    start({.level = 48});
    station(kEnemyCruiser, pilot().position(), {1, 0, 0});
    game.step();
    EXPECT_TRUE(level->enemies().empty());
    EXPECT_EQ(pilot().life(), 2);
    EXPECT_EQ(battle().GetEnemyScore(), 1440);
    EXPECT_TRUE(registry().itemControl->items().empty());
}

} // namespace
} // namespace cirrus::playtest
