/*
 * Feeds the level its own list of enemies and bosses and checks when they appear and what they
 * leave behind. Enemies are queued with a time and released by the level as the battle steps, and
 * a boss follows once the last of them is gone. The boss table then checks life and rewards level
 * by level.
 */
#include "tests/Classes/battle/BattleTest.h"

namespace cirrus::playtest {
namespace {

using Runner = BattleTest;

constexpr MoveStruct kStraightDown{kMoveLine, 0, 600, 800};

TEST_F(Runner, ReleasesOneSpawnAFrameByTimeAndThenByBuildOrder) {
    start();
    level->addTimeStep = 0.5f;
    level->initAddEnemyData(0.01f, {600, 900}, kEnemyBomber, kStraightDown);
    level->initAddEnemyDatas_haveitem(2, 0, 0.01f, {600, 900}, kEnemyDrone, kStraightDown, 2, {1, 0, 0});
    level->initAddEnemyData(0, {600, 900}, kEnemyScout, kStraightDown);
    // Four enemies were queued and each moved addTime on by one step of 0.5, whatever its own time
    // was.
    EXPECT_EQ(level->addTime, 2);

    // The scout was queued last but has the earliest time, so it leads. The other three share 0.01
    // and keep the order in which they were queued, and the second drone carries the power-up.
    for (const auto& [kind, powerUps] :
         {std::pair{kEnemyScout, 0}, {kEnemyBomber, 0}, {kEnemyDrone, 0}, {kEnemyDrone, 1}}) {
        const std::size_t before = level->enemies().size();
        game.step();
        ASSERT_EQ(level->enemies().size(), before + 1);
        EXPECT_EQ(level->enemies().back()->enemyData.type, kind);
        EXPECT_EQ(level->enemies().back()->enemyData.itemCount[0], powerUps);
    }
}

TEST_F(Runner, CallsOneBossWhenTheLastEnemyHasFlownOutUnrewarded) {
    start();
    level->callsBoss = true;
    level->initAddEnemyData(1, {600, 900}, kEnemyDrone, kStraightDown, {1, 1, 1});
    game.wait(1.1f);
    EXPECT_TRUE(level->bosses().empty());
    game.wait(0.3f);
    ASSERT_EQ(level->bosses().size(), 1u);
    // The drone carried items of each kind, but it left the window alive, so it drops none and
    // scores nothing.
    EXPECT_TRUE(registry().itemControl->items().empty());
    EXPECT_EQ(battle().GetEnemyScore(), 0);

    // The list is empty again at this point, which must not call a second boss.
    level->DelBoss(*level->bosses().front());
    game.wait(1);
    EXPECT_TRUE(level->bosses().empty());
}

TEST_F(Runner, BossesHaveTheirLevelsLivesAndRewards) {
    const struct {
        int level, life, crystals;
    } cases[] = {{1, 500, 10},   {2, 750, 15},    {3, 400, 20},    {9, 9000, 60},
                 {10, 1500, 10}, {27, 31199, 60}, {48, 19200, 20}, {kTestLv, 8400, 10}};
    for (const auto& [number, life, crystals] : cases) {
        SCOPED_TRACE(number);
        start({number});
        ZVBaseBoss& boss = summonBoss(game);
        // Takes all but the last point of life, so the planted shot with its damage of 1 is the
        // fatal one.
        EXPECT_FALSE(boss.ChangeLifeAndIsDie(1 - life));
        plantEnemyBullet({50, 500});
        plantShot(boss.position(), 1);
        game.step();

        EXPECT_EQ(registry().gameState, kGameStateWin);
        EXPECT_EQ(battle().GetEnemyScore(), life);
        // For level 9 that is 9 * 60 = 540 coins, a crystal score of 6000 and 61 crystals, the
        // last of them from the planted enemy bullet.
        EXPECT_EQ(battle().GetCoin(), 9 * crystals);
        EXPECT_EQ(battle().crystalScore, 100 * crystals);
        EXPECT_EQ(itemsOf(kItemCrystal), crystals + 1);
        EXPECT_EQ(enemyBulletCount(), 0);
        EXPECT_EQ(bullets().bullets().size(), 1u) << "the fatal shot flies on";
    }
}

} // namespace
} // namespace cirrus::playtest
