/*
 * Launches each pilot's special attack against placed enemies and checks the kills, the coins, the
 * crystals and the enemy bullets that remain. Enemies and the boss are put at fixed places, so
 * reach and timing can be checked to a few hundredths of a second. The later tests mix an attack
 * with a pause or with a second freeze.
 */
#include "tests/Classes/battle/BattleTest.h"

namespace cirrus::playtest {
namespace {

using SpecialAttack = BattleTest;

TEST_F(SpecialAttack, EachKillsWithoutScoreAndTreatsBulletsItsOwnWay) {
    const struct {
        int pilot, coinsPerKill, bulletsLeft, extraCrystals;
    } cases[] = {{1, 1, 0, 0}, {2, 1, 1, 0}, {3, 0, 0, 0}, {4, 0, 0, 1}};
    for (const auto& [type, coinsPerKill, bulletsLeft, extraCrystals] : cases) {
        SCOPED_TRACE(type);
        start({kPlainLevel, type});
        // Away from the window she collects no crystals, so the coins are those of the kills
        // alone.
        pilot().setPosition({-1000, 0});
        for (const float y : {300.0f, 500.0f, 700.0f})
            station(kEnemyDrone, {320, y});
        plantEnemyBullet({50, 800});
        bullets().CreateMissile();
        game.wait(2.2f);

        // The number of kills may differ by pilot, so the rewards are measured against it: two
        // kills by pilot 4 would give no coins and 2 + 1 crystals.
        const long kills = 3 - std::ssize(level->enemies());
        EXPECT_GT(kills, 0);
        EXPECT_EQ(battle().GetCoin(), coinsPerKill * kills);
        EXPECT_EQ(battle().GetEnemyScore(), 0);
        EXPECT_EQ(itemsOf(kItemCrystal), kills + extraCrystals);
        EXPECT_EQ(enemyBulletCount(), bulletsLeft);
        EXPECT_EQ(std::ssize(findAll<Sprite>(bullets())), bulletsLeft + (type == 2 ? 1 : 0))
            << "no missile is left, only the second pilot's beam";
    }
}

TEST_F(SpecialAttack, EachOfTheCrossesBlastsHitsABossInReach) {
    start();
    ZVBaseBoss& boss = summonBoss(game);
    boss.stopActions();
    boss.setPosition({320, 600}); // out of the lowest missile's reach
    bullets().Missile1();
    game.wait(0.85f);
    EXPECT_EQ(boss.life, boss.startLife);
    game.wait(0.05f);
    EXPECT_EQ(boss.life, boss.startLife - 400);
}

TEST_F(SpecialAttack, TheShardsOfAStarThatBurstsDuringAPauseWaitForItsEnd) {
    start({kPlainLevel, 3});
    station(kEnemyStar, kHigh);
    bullets().Missile3();
    registry().GamePause();
    game.wait(1);
    // The star still bursts during the pause, but its 19 shards stay on the spot until
    // GameContinue.
    ASSERT_EQ(enemyBulletCount(), 19);
    const Ref<ZVBulletBase> shard = bullets().enemyBullets().front();
    EXPECT_EQ(shard->position(), kHigh);

    registry().GameContinue();
    game.wait(0.5f);
    EXPECT_THAT(shard->position(), IsNear(kHigh + Vec2{100, 0}, 4));
}

TEST_F(SpecialAttack, TheRingHurtsEverywhereAndASecondFreezeStartsOver) {
    start({kPlainLevel, 3});
    // Far outside the window, and the ring takes life from it all the same.
    const ZVBaseEnemy& enemy = station(kEnemyGunship, {-500, 2000});
    bullets().Missile3();
    game.wait(1);
    EXPECT_EQ(enemy.enemyData.life, 150);
    EXPECT_EQ(find<ColorLayer>(), nullptr);

    // The attack's own freeze began a second earlier. Because this call starts the time again, the
    // enemy still stands after 2.95 s and moves by 3.1 s.
    battle().AllEnmeyPause();
    game.wait(2.95f);
    EXPECT_EQ(enemy.x(), -500);
    game.wait(0.15f);
    EXPECT_NE(enemy.x(), -500);
}

} // namespace
} // namespace cirrus::playtest
