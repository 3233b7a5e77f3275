#pragma once

#include "Classes/battle/Balance.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "tools/playtest/player/Staging.h"

#include <gmock/gmock.h>

namespace cirrus::playtest {

using testing::ElementsAre;

/// A level without a script, whose boss comes only when a test allows it.
class EmptyLevel : public ZVLvLayer {
public:
    void LvLoop(float dt) override { callsBoss ? ZVLvLayer::LvLoop(dt) : advanceField(dt); }

    bool callsBoss = false;
};

/// A running battle with an empty field, and a pilot who holds her fire.
class BattleTest : public testing::Test {
protected:
    /// Its enemies have their base lives.
    static constexpr int kPlainLevel = 4;
    static constexpr Vec2 kHigh{320, 700};

    void start(Sortie sortie = {kPlainLevel}) {
        openBattle(game, sortie);
        registry().lvLayer->removeFromParent();
        level = registry().game->add(makeInitialised<EmptyLevel>(), kZLevel);
        pilot().heroData.fireInterval = 1e6f;
        game.wait(1);
    }

    ZVBaseEnemy& launch(kEnemy kind, Vec2 from, MoveStruct move, ItemCounts drops = {}) const {
        return *level->addenemy({0, from, kind, baseLifeOf(kind), drops, move});
    }

    /// An enemy that is old enough to be hurt.
    ZVBaseEnemy& station(kEnemy kind, Vec2 place, ItemCounts drops = {}) const {
        ZVBaseEnemy& enemy = launch(kind, place, {kMoveHover, 0, place.x, place.y}, drops);
        enemy.updata(0.5f);
        enemy.setPosition(place);
        return enemy;
    }

    /// A shot of the pilot's side that waits where it is put.
    static void plantShot(Vec2 place, int damage) {
        bullets().createBullet(kBulletEscort, place, 1)->bulletData.damage = damage;
    }

    static void plantEnemyBullet(Vec2 place) { bullets().createEnemyBullet(kBulletEnemy3, place); }

    static long itemsOf(kGameItem kind) {
        return std::ranges::count(registry().itemControl->items(), kind,
                                  [](const auto& item) { return item->itemType; });
    }

    /// Takes a step, and tells how far each of these bullets flew in a second's worth of such steps.
    std::vector<Vec2> velocitiesOf(Actors<ZVBulletBase> flying) {
        std::vector<Vec2> velocities;
        for (const Ref<ZVBulletBase>& bullet : flying)
            velocities.push_back(bullet->position());
        game.step();
        for (std::size_t i = 0; i < flying.size(); ++i)
            velocities[i] = (flying[i]->position() - velocities[i]) * kStepsPerSecond;
        return velocities;
    }

    static ZVGame& battle() { return *registry().game; }
    static ZVBaseHero& pilot() { return *registry().hero; }
    static ZVBulletControl& bullets() { return *registry().bulletControl; }
    static long enemyBulletCount() { return std::ssize(bullets().enemyBullets()); }

    Harness game;
    EmptyLevel* level = nullptr;
};

MATCHER_P2(IsNear, expected, tolerance,
           fmt::format("is within {} of ({}, {})", tolerance, expected.x, expected.y)) {
    *result_listener << fmt::format("which is ({}, {})", arg.x, arg.y);
    return distance(arg, expected) <= tolerance;
}

} // namespace cirrus::playtest
