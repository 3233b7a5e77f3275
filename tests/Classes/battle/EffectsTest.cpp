/*
 * Plays explosions and flourishes and watches for their sprites to vanish unaided, which shows
 * both that each lasts its time and that nothing is left in the containers.
 */
#include "Classes/battle/effect/ZVBombControl.h"
#include "Classes/battle/effect/ZVEffectControl.h"
#include "tests/Classes/battle/BattleTest.h"

namespace cirrus::playtest {
namespace {

using Effects = BattleTest;

TEST_F(Effects, EachRemovesItselfWhenItHasPlayed) {
    start();
    ZVBombControl& explosions = *registry().bombControl;
    // The kind with the value 7 has no name here, and is expected to last as long as a hit spark.
    for (const auto& [kind, seconds] : {std::pair{kBombHitSpark, 0.11f},
                                        {kBombType{7}, 0.11f},
                                        {kBombExplosion, 0.36f},
                                        {kBombBigExplosion, 0.92f},
                                        {kBombLaserSpark, 0.15f}}) {
        explosions.createBomb(kind, kHigh);
        // Stops one step short of the listed time, when the sprite must still be there. Two steps
        // later it must be gone, which also leaves the container empty for the next kind.
        game.wait(seconds - kStepSeconds);
        EXPECT_NE(find<Sprite>(explosions), nullptr) << kind;
        game.step(2);
        EXPECT_EQ(find<Sprite>(explosions), nullptr) << kind;
    }

    ZVEffectControl& flourishes = *registry().effectControl;
    flourishes.createEffect(kEffectCoinBurst, kHigh);
    flourishes.createEffect(kEffectType{1}, kHigh);
    flourishes.CreateHeroEffect();
    // The three calls together make twelve sprites.
    EXPECT_EQ(findAll<Sprite>(flourishes).size(), 10u + 2);
    game.wait(0.5f);
    EXPECT_EQ(find<Sprite>(flourishes), nullptr);
}

} // namespace
} // namespace cirrus::playtest
