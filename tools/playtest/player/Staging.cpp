/*
 * Brings a battle to a chosen moment by calling the game's own objects through `registry()`
 * instead of playing. All but `openBattle` need a battle to be open already, since they reach
 * straight into those objects.
 */
#include "tools/playtest/player/Staging.h"

#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"

namespace cirrus::playtest {

void openBattle(Harness& game, Sortie sortie) {
    game.open(make<Scene>());
    userData().curLv = sortie.level;
    userData().saveSelHero(sortie.pilot);
    stored::pilotLevel(sortie.pilot).save(sortie.upgrade);
    game.open(ZVGame::scene());
}

ZVBaseBoss& summonBoss(Harness& game) {
    registry().lvLayer->AddBoss();
    ZVBaseBoss& boss = *registry().lvLayer->bosses().back();
    // Waits for the boss's top edge: in a window 960 high, a boss 200 high must have y below 860.
    if (!game.waitUntil([&] { return boss.y() + boss.height() / 2 < windowSize().height; }))
        throw Error("the boss did not come");
    return boss;
}

void shootDownPilot() {
    ZVBaseHero& pilot = *registry().hero;
    if (pilot.isProtected())
        throw Error("the pilot cannot be hit just now");
    // Rounded up because the blow is a whole number: 2.5 life takes 3, where 2 would leave 0.5.
    pilot.ChangeLife(-static_cast<int>(std::ceil(pilot.life())));
}

void winBattle(Harness& game) {
    registry().game->GameWin();
    game.waitFor<ZVGameOverLayer>(15);
}

void loseBattle(Harness& game) {
    registry().GamePause();
    registry().game->GameLose();
    game.step();
}

void showSubtitles(ZVSubTitleLayer::Mode mode) {
    registry().game->unscheduleAll();
    registry().gameUILayer->setVisible(false);
    registry().game->add(ZVSubTitleLayer::create(mode), kZOverlay);
}

} // namespace cirrus::playtest
