/*
 * Checks the boss's fire in two ways: two tests drive a single pattern by hand, and the last lets
 * a summoned boss fight for two minutes of steps in each of three levels. Bullets are judged by
 * what lies in the field, so the field is emptied between cases and between steps to keep one
 * count out of the next.
 */
#include "tests/Classes/battle/BattleTest.h"

namespace cirrus::playtest {
namespace {

class Boss : public BattleTest {
protected:
    /// Removes the enemy bullets, and returns them.
    static Actors<ZVBulletBase> takeBullets() {
        Actors<ZVBulletBase> fired = bullets().enemyBullets();
        bullets().clearEnemyBullets();
        return fired;
    }
};

// Only the pattern's loop runs here, not the game, so no bullet flies off or hits the pilot before
// it is counted.
TEST_F(Boss, EachPatternFiresItsBulletsInItsTime) {
    start({.level = 1});
    const ZVBaseBoss& boss = summonBoss(game);
    const struct {
        int type;
        kBulletType kind;
        std::size_t bullets;
        float seconds;
    } cases[] = {{0, kBulletEnemy1, 48, 3 * 3.5f + 0.8f},
                 {kFireSweep, kBulletEnemy2, 48, 3 * 3.5f + 0.8f},
                 {kFireRing, kBulletEnemy3, 40, 3},
                 {kFireAimed, kBulletBoss, 2, 0.3f},
                 {kFireDoubleVolleys, kBulletEnemy6, 12, 4 * 0.3f + 1.1f},
                 {kFireRandomShots, kBulletEnemy7, 2, 1},
                 {kFireSpread, kBulletEnemy8, 10, 1}};
    for (const auto& [type, kind, count, seconds] : cases) {
        SCOPED_TRACE(type);
        const auto pattern = BossBaseFire::create({boss, static_cast<kFireType>(type), 2});
        int steps = 0;
        // The bound ends the loop even for a pattern that never finishes.
        for (; !pattern->isFinished() && steps < 1000; ++steps)
            pattern->loop(kStepSeconds);
        const Actors<ZVBulletBase> fired = takeBullets();
        // Has to stop the test on a mismatch, as back() on an empty list is undefined.
        ASSERT_EQ(fired.size(), count);
        EXPECT_EQ(fired.back()->bulletData.type, kind);
        EXPECT_NEAR(static_cast<float>(steps) * kStepSeconds, seconds, 0.1f);
    }
}

TEST_F(Boss, ATurningBurstSweepsTenDegreesAShot) {
    start();
    const auto pattern = BossBaseFire::create({summonBoss(game), kFireTurningBursts, 1});
    while (!pattern->isFinished())
        pattern->loop(kStepSeconds);
    const Actors<ZVBulletBase> burst = bullets().enemyBullets();
    ASSERT_THAT(burst.size(), testing::AllOf(testing::Ge(5u), testing::Le(15u)));
    // A burst of n shots has n - 1 gaps, so 7 shots span 60 degrees. The burst may turn either
    // way, hence the absolute value.
    EXPECT_NEAR(std::abs(burst.back()->rotation() - burst.front()->rotation()), 10.0 * (burst.size() - 1),
                0.01);
    // Measuring the velocities steps the game, so it comes after the rotations are compared.
    for (const Vec2 velocity : velocitiesOf(burst))
        EXPECT_NEAR(length(velocity), 80, 0.1f);
}

TEST_F(Boss, ItWandersTheUpperHalfAndKnowsMorePatternsInLaterLevels) {
    for (const auto& [number, styles] : {std::pair{1, 3u}, {3, 5u}, {48, 7u}}) {
        start({number});
        const ZVBaseBoss& boss = summonBoss(game);
        game.wait(1);
        std::set<kBulletType> seen;
        // The bullets are taken before each step, so none has more than one step in which to reach
        // the pilot.
        for (int step = 0; step < 120 * kStepsPerSecond; ++step, game.step()) {
            ASSERT_TRUE((Rect{0, 480, 640, 288}.contains(boss.position())));
            ASSERT_LE(boss.runningFires(), 2u);
            for (const Ref<ZVBulletBase>& bullet : takeBullets())
                seen.insert(bullet->bulletData.type);
        }
        // Counts kinds of bullet, not patterns: two patterns that fire the same kind would count
        // as one.
        EXPECT_EQ(seen.size(), styles) << "level " << number;
    }
}

} // namespace
} // namespace cirrus::playtest
