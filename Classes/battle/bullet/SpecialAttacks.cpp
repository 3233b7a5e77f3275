// ZVBulletControl's special attacks.

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/ZVLvLayer.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/effect/ZVBombControl.h"
#include "Classes/foundation/UserData.h"

#include <limits>

namespace cirrus {
namespace {

constexpr int kTagFlash = 1000;

/// What a special attack does where it lands. Its kills bring no score.
struct Blast {
    float enemyReach; ///< in window heights
    float bossReach;
    int damage;
    int coinsPerKill;
};

// Any finite distance is below it, so the ring hits enemies wherever they are.
constexpr float kEverywhere = std::numeric_limits<float>::infinity();
constexpr Blast kCrossBlast{1 / 3.0f, 1 / 3.0f, 100, 1};
constexpr Blast kSalvoBlast{1 / 5.0f, 1 / 5.0f, 400, 1};
constexpr Blast kRingBlast{kEverywhere, 1 / 5.0f, 100, 0};
constexpr Blast kMineBlast{1 / 6.0f, 1 / 6.0f, 500, 0};

bool reaches(Vec2 centre, float windowHeights, const Node& target) {
    // Measured to the target's position, whatever its size. In a window 900 high, a reach of a
    // third is anything under 300 points.
    return distance(centre, target.position()) < windowHeights * windowSize().height;
}

void strike(const Blast& blast, Vec2 centre) {
    ZVLvLayer& level = *registry().lvLayer;
    ZVBombControl& explosions = *registry().bombControl;

    // The filter itself deals the damage: enemies in reach are hurt, and only those that die of it
    // are collected. They are removed afterwards from this separate list, so the level's own list
    // doesn't change while it is being walked.
    const Actors<ZVBaseEnemy> killed = those(level.enemies(), [&](ZVBaseEnemy& enemy) {
        return reaches(centre, blast.enemyReach, enemy) && enemy.enemyHurtAndIsDie(blast.damage);
    });
    for (const Ref<ZVBaseEnemy>& enemy : killed) {
        registry().game->SetCoin(blast.coinsPerKill);
        explosions.blowUp(*enemy);
        level.delEnemy(*enemy, true);
    }

    // At most one boss is struck. The reference keeps it alive through its removal below.
    const Ref<ZVBaseBoss> boss = firstOf(
        level.bosses(), [&](const ZVBaseBoss& target) { return reaches(centre, blast.bossReach, target); });
    if (!boss)
        return;
    explosions.createBomb(kBombHitSpark, centre);
    if (boss->ChangeLifeAndIsDie(-blast.damage)) {
        explosions.blowUp(*boss);
        level.DelBoss(*boss);
    }
}

void detonate(Node& missile, const Blast& blast) {
    registry().bombControl->createBomb(kBombExplosion, missile.position())->setScale(2);
    strike(blast, missile.position());
    // Last, because the explosion and the strike both need its position.
    missile.removeFromParent();
}

void Missile1CallBack(Node& missile) {
    detonate(missile, kCrossBlast);
    // Runs for each of the five missiles as it lands, so bullets fired in between are cleared too.
    registry().bulletControl->clearEnemyBullets();
}

void Missile2CallBack(Node& missile) {
    detonate(missile, kSalvoBlast);
}

void Missile3CallBack(Node& ring) {
    ring.removeFromParent();
    registry().game->removeChildByTag(kTagFlash);
    strike(kRingBlast, ring.position());
}

void Missile4CallBack(Node& missile) {
    detonate(missile, kMineBlast);
}

/// Adds a missile just below the bottom edge.
Sprite* addMissile(Node& batch, std::string_view frame, float x) {
    Sprite* missile = batch.add(Sprite::fromFrame(frame));
    // Its top just touches the edge.
    missile->setPosition({x, -missile->height() / 2});
    return missile;
}

} // namespace

void ZVBulletControl::CreateMissile() {
    // The tutorial always gets the mines, whichever pilot is selected. A number outside 1 to 4
    // does nothing.
    switch (userData().isTutorial() ? 4 : userData().getSelHero()) {
    case 1: Missile1(); break;
    case 2: Missile2(); break;
    case 3: Missile3(); break;
    case 4: Missile4(); break;
    default: break;
    }
}

// Five missiles meet at the centre and spread into a cross.
void ZVBulletControl::Missile1() {
    const Size window = windowSize();
    // All five share the first leg and look like one until they spread. The arm of zero keeps the
    // middle one in step, so they all go off after 0.9 seconds.
    for (const Vec2 arm : {Vec2{-0.25f, 0}, {0, 0}, {0.25f, 0}, {0, 0.25f}, {0, -0.25f}})
        addMissile(*batchNode, "missile_hero01.png", window.width / 2)
            ->run(act::sequence(act::moveTo(0.5f, window.centre()), act::delay(0.2f),
                                act::moveBy(0.2f, window.at(arm.x, arm.y)), act::call(Missile1CallBack)));
}

// A row of missiles rises to random heights.
void ZVBulletControl::Missile2() {
    constexpr int kMissiles = 15;
    constexpr float kClimbSpeed = 1000;
    const auto [width, height] = windowSize();
    for (int i = 1; i <= kMissiles; ++i) {
        // Dividing by one more than the count keeps the row off both edges: a width of 640 puts
        // them at 40, 80 and so on up to 600.
        const Vec2 top{width / (kMissiles + 1) * static_cast<float>(i),
                       0.1f * height + randomFraction() * 0.9f * height};
        const float wait = randomFraction() * 0.5f;
        // The climb is timed by its height, so a missile bound for 500 points takes half a second
        // and low ones go off sooner.
        addMissile(*batchNode, "missile_hero02.png", top.x)
            ->run(act::sequence(act::delay(wait), act::moveTo(top.y / kClimbSpeed, top),
                                act::call(Missile2CallBack)));
    }
}

// A white flash freezes the enemies, and a ring grows over them.
void ZVBulletControl::Missile3() {
    ZVGame& game = *registry().game;
    Sprite* ring = game.addAt(Sprite::fromFrame("effect_circle.png"), windowSize().centre(), kZExplosions);
    ring->setScale(0);
    // The ring grows to 1.3 window heights across, whatever the picture's size: 200 wide in a
    // window 1000 high means a scale of 6.5. Its damage falls in one go at the end, not as it
    // passes.
    ring->run(act::sequence(act::scaleTo(0.5f, 1.3f * windowSize().height / ring->width()),
                            act::call(Missile3CallBack)));
    // Fades for longer than the ring grows, so the ring's callback removes it by its tag before
    // the fade is over.
    game.add(make<ColorLayer>(kWhite, kOpaque), kZExplosions, kTagFlash)->run(act::fadeOut(0.6f));
    game.AllEnmeyPause();
    clearEnemyBullets();
}

// Mines spin up all over the window; the first three keep a steady beat.
void ZVBulletControl::Missile4() {
    constexpr int kMines = 20;
    constexpr int kOnTheBeat = 3;
    // Leaves a margin of a tenth on either side: 0.1 to 0.9 of the length.
    const auto inside = [](float side) { return 0.1f * side + randomFraction() * 0.8f * side; };
    for (int i = 0; i < kMines; ++i) {
        const Vec2 place{inside(windowSize().width), inside(windowSize().height)};
        // The first three wait 0, 1/3 and 2/3 of a second, the others up to 1.5. The cast avoids
        // an integer division that would make all three zero.
        const float wait = i < kOnTheBeat ? static_cast<float>(i) / kOnTheBeat : randomFraction() * 1.5f;
        Sprite* mine = batchNode->addAt(Sprite::fromFrame("missile_hero04.png"), place);
        mine->setScale(0);
        // Full size comes at 0.3 seconds, but the spin goes on to 0.6 and the mine goes off after
        // it.
        mine->run(act::sequence(act::delay(wait),
                                act::together(act::scaleTo(0.3f, 1), act::rotateBy(0.6f, 480)),
                                act::call(Missile4CallBack)));
    }
    // Happens at the launch, before the first mine has gone off.
    turnEnemyBulletsToCrystals();
}

} // namespace cirrus
