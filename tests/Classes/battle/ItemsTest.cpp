/*
 * Drops items into a running battle and reads the pilot, the coins, the stored counts and the
 * overlay's labels afterwards. pickUp places an item exactly where the pilot is and steps one
 * frame, which is enough for her to collect it. Tests about an item's own life place it with drop
 * and let time pass instead.
 */
#include "tests/Classes/battle/BattleTest.h"

namespace cirrus::playtest {
namespace {

class Items : public BattleTest {
protected:
    static ZVBaseItem& drop(kGameItem kind, Vec2 place) {
        return *registry().itemControl->createItem(kind, place);
    }

    void pickUp(kGameItem kind) {
        drop(kind, pilot().position());
        game.step();
    }
};

TEST_F(Items, EachDoesWhatItShows) {
    start();
    pickUp(kItemPowerUp);
    pickUp(kItemSparePowerUp);
    EXPECT_EQ(pilot().heroData.atkLevel, 2);
    pickUp(kItemFullPower);
    EXPECT_EQ(pilot().heroData.atkLevel, kTopAttackLevel);

    pickUp(kItemCrystal);
    // Set between the two crystals, so the first is worth one coin and the second two, while the
    // crystal score reaches 20 for the pair.
    userData().doubleCoinCount = 1;
    pickUp(kItemCrystal);
    EXPECT_EQ(battle().GetCoin(), 1 + 2);
    EXPECT_EQ(battle().crystalScore, 20);

    const ZVGameUILayer& overlay = *registry().gameUILayer;
    for (const auto& [kind, supply, label] :
         {std::tuple{kItemBomb, stored::bombs, overlay.missileNumLabel},
          {kItemEscortCall, stored::escortCalls, overlay.friendPlaneNumLabel},
          {kItemLife, stored::lives, overlay.lifeNumLabel}}) {
        pickUp(kind);
        EXPECT_EQ(supply.read(), 1);
        EXPECT_EQ(label->getNum(), 1);
    }
}

TEST_F(Items, ACrystalExpiresWhileAPowerUpStaysInTheWindow) {
    start();
    // Out here she cannot collect either item before it expires or drifts.
    pilot().setPosition({-1000, 0});
    drop(kItemCrystal, kHigh);
    const ZVBaseItem& powerUp = drop(kItemPowerUp, kHigh);
    game.wait(6.25f);
    EXPECT_EQ(itemsOf(kItemCrystal), 1);
    game.wait(0.1f);
    EXPECT_EQ(itemsOf(kItemCrystal), 0);

    EXPECT_NE(powerUp.position(), kHigh);
    // A false result means that in the whole wait the power-up was not once outside the window.
    EXPECT_FALSE(game.waitUntil([&] { return !Rect::of(windowSize()).contains(powerUp.position()); }, 60));
}

TEST_F(Items, AMagnetBringsEveryCrystalHome) {
    userData().magnetCount = 1;
    start();
    drop(kItemCrystal, {20, 800});
    game.wait(3);
    EXPECT_EQ(battle().GetCoin(), 1);

    ZVBaseItem& alreadyThere = drop(kItemCrystal, kHigh);
    // Collecting the first crystal already gave one coin, so 2 also proves that this one is
    // counted once.
    game.wait(1.1f);
    alreadyThere.setPosition(pilot().position());
    game.step();
    EXPECT_EQ(battle().GetCoin(), 2);
}

} // namespace
} // namespace cirrus::playtest
