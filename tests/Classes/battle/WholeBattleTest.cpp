/*
 * Plays battles from the opening to a win, a loss or an early exit, and checks what holds across
 * their parts: scenery, pause, drawing order, rewards and release. The first tests hand a whole
 * battle to playBattle and judge its report. The others open one through the harness and read the
 * registry, which leads to the layers of the current battle.
 */
#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "Classes/battle/scenery/ZVMap.h"
#include "tests/Classes/battle/BattleTest.h"
#include "tools/playtest/commands/Battle.h"
#include "tools/playtest/player/Autopilot.h"

namespace cirrus::playtest {
namespace {

TEST(PlayedBattle, EachPilotWins) {
    for (int pilot = 1; pilot <= kPilotCount; ++pilot) {
        const BattleReport report = playBattle({}, {.level = pilot, .pilot = pilot, .upgrade = 2});
        EXPECT_TRUE(report.isWon) << reportAsJson(report);
    }
}

TEST(PlayedBattle, TheSeedAloneDecidesItsCourse) {
    // The report is compared as text, so any difference between two runs shows. The sortie is
    // level 5, pilot 4, upgrade 9 each time, which leaves the seed as the one thing that varies.
    const auto play = [](std::uint32_t seed) { return reportAsJson(playBattle({.seed = seed}, {5, 4, 9})); };
    const std::string first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

using Battle = BattleTest;

TEST_F(Battle, TheAutopilotTakesARevive) {
    stored::revives.save(1);
    openBattle(game, {.level = 3, .pilot = 4});
    game.wait(2);
    shootDownPilot();
    Autopilot(game).flyToTheEnd();
    EXPECT_EQ(stored::revives.read(), 0);
    EXPECT_EQ(registry().gameState, kGameStateWin);
}

TEST_F(Battle, OnlyTheSceneryMovesInTheFirstSecondAndAPauseLengthensIt) {
    openBattle(game);
    EXPECT_THAT(game.host.calls, testing::Contains(HostCall{"8"}));
    EXPECT_EQ(game.audio.music, "music03.mp3");
    game.wait(0.5f);
    game.press(Key::Back);
    ASSERT_TRUE(registry().isPause);

    const Sprite& tile = require<Sprite>(*registry().map);
    const float before = tile.y();
    game.step();
    // The battle is already paused here, and the ground still moves down by 6 in a frame.
    EXPECT_EQ(tile.y(), before - 6);
    game.wait(2);
    registry().GameContinue();
    // Only unpaused time counts: 0.5 s before the pause and 0.45 s after it make 0.95 s, still
    // without a shot. Another 0.15 s passes the first second.
    game.wait(0.45f);
    EXPECT_TRUE(bullets().bullets().empty());
    game.wait(0.15f);
    EXPECT_FALSE(bullets().bullets().empty());
}

TEST_F(Battle, TheGroundNeverShowsAGap) {
    start();
    const std::vector<Sprite*> tiles = findAll<Sprite>(*registry().map->children().front());
    ASSERT_EQ(tiles.size(), 2u);
    for (int step = 0; step < 1000; ++step, game.step()) {
        const float low = std::min(tiles[0]->y(), tiles[1]->y());
        const float high = std::max(tiles[0]->y(), tiles[1]->y());
        const float half = tiles[0]->height() / 2;
        // The tiles are placed by their centres and overlap by one unit, so the distance is one
        // less than a tile's height.
        ASSERT_EQ(high - low, 2 * half - 1);
        // The lower tile's bottom edge and the upper tile's top edge must enclose the window at
        // every step, also in the frame where a tile is moved back up.
        ASSERT_TRUE(low - half <= 0 && high + half >= windowSize().height) << "at step " << step;
    }
}

TEST_F(Battle, TheLevelDecidesTheTierAndTheClouds) {
    const struct {
        int level, tier;
        std::size_t clouds;
    } cases[] = {{kTestLv, 1, 0}, {3, 1, 4}, {8, 1, 1}, {9, 2, 2}, {48, 6, 1}};
    for (const auto& [number, tier, clouds] : cases) {
        SCOPED_TRACE(number);
        openBattle(game, {number});
        EXPECT_EQ(battle().tier, tier);
        EXPECT_EQ(findPictures("cloud01.png").size(), clouds);
        // Counting by picture and by layer shows that no cloud hangs elsewhere and that the layer
        // holds nothing else.
        EXPECT_EQ(findAll<Sprite>(*registry().cloudLayer).size(), clouds);
    }
}

TEST_F(Battle, EnemyBulletsAreDrawnOverThePilotsLaterShots) {
    start();
    // Planted first, so plain order of creation would put it beneath the shot. It must come last
    // among the bullets all the same.
    plantEnemyBullet(kHigh);
    plantShot(kHigh, 1);
    EXPECT_EQ(findAll<ZVBulletBase>().back()->bulletData.type, kBulletEnemy3);
}

TEST_F(Battle, APauseHoldsTheFieldAndTheSteering) {
    start();
    summonBoss(game);
    station(kEnemyOrbiter, {100, 700});
    station(kEnemyCrossfire, {500, 700}).fire({});
    registry().itemControl->createItem(kItemCrystal, {50, 500});
    game.wait(0.25f);
    // Takes the place of the pilot and of every node under the bullets, the level and the items.
    // Comparing two such lists also reveals a node that was added or removed in between.
    const auto field = [] {
        std::vector<Vec2> places{pilot().position()};
        for (Node* layer :
             std::initializer_list<Node*>{&bullets(), registry().lvLayer, registry().itemControl})
            forEachNode(*layer, [&](const Node& node) { places.push_back(node.position()); });
        return places;
    };

    registry().GamePause();
    const std::vector<Vec2> held = field();
    game.drag({300, 400}, {400, 400}, 60);
    EXPECT_EQ(field(), held);

    registry().GameContinue();
    game.wait(0.4f);
    EXPECT_EQ(enemyBulletCount(), 7 + 10) << "the burst goes on where it stopped";
}

TEST_F(Battle, AWinBanksTheCoinsAndUsesTheChargesAfterTheFlyOff) {
    stored::coins.save(100);
    // The assignment inside the call gives the stored charges and those chosen for this battle the
    // same number.
    stored::magnetCharges.save(userData().magnetCount = 2);
    stored::shieldCharges.save(userData().protectCount = 1);
    userData().lossCount = 3;
    start({.level = 10});
    plantEnemyBullet({100, 500});
    level->DelBoss(summonBoss(game));

    game.wait(4);
    // The coins are not banked while she is still flying off, but only by the time the result
    // layer is there.
    EXPECT_EQ(stored::coins.read(), 100);
    game.waitFor<ZVGameOverLayer>();
    EXPECT_FLOAT_EQ(pilot().y(), 1.5f * windowSize().height);
    // The boss of level 10 gives 9 * 10 coins as it falls and drops 10 crystals, and the planted
    // bullet turns into one more.
    EXPECT_EQ(stored::coins.read(), 100 + 90 + 10 + 1);
    EXPECT_EQ(stored::magnetCharges.read(), 1);
    EXPECT_EQ(stored::shieldCharges.read(), 0);
    EXPECT_EQ(userData().lossCount, 1);
}

// The sanitizers do the rest of this test's checking.
TEST_F(Battle, CanBeLeftAtAnyMoment) {
    stored::revives.save(1);
    for (int type = 1; type <= kPilotCount; ++type) {
        // Different moments after the fatal hit, with missiles, escorts and the boss's fire still
        // under way.
        for (const int steps : {0, 20, 45, 70}) {
            start({kPlainLevel, type});
            pilot().heroData.fireInterval = 0.05f;
            pilot().CreateFriendPlane();
            summonBoss(game).addFire(kFireRing, 3);
            for (const kEnemy kind : {kEnemyOrbiter, kEnemyStar, kEnemyGunship})
                station(kind, {60, 820}).fire({});
            bullets().CreateMissile();
            shootDownPilot();
            game.step(steps);
            // Keeps the battle alive past its exit. A count of 1 afterwards means that this is the
            // last reference and nothing else still holds it.
            const Ref<Node> probe = &battle();

            // The first Back opens the pause and the second leaves. If her death has already
            // paused the battle, one is enough.
            if (!registry().isPause)
                game.press(Key::Back);
            game.press(Key::Back);
            game.wait(0.2f);
            EXPECT_EQ(registry().gameState, kGameStateMain);
            EXPECT_EQ(probe->referenceCount(), 1);
        }
    }
    EXPECT_FALSE(registry().game || registry().hero || registry().lvLayer || registry().bulletControl);
    // Leaving banks nothing.
    EXPECT_EQ(stored::coins.read(), 0);
}

} // namespace
} // namespace cirrus::playtest
