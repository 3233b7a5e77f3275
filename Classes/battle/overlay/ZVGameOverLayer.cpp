/*
 * Builds the result of a battle from the registry's state and wires its buttons to the scenes that
 * follow. A win shows the score tally and moves the campaign on, and its enter button leads to the
 * pilot reveal if one is due, then to the ranking board. A loss shows the reveal straight away or,
 * failing that, a plain failure board. The reveal replaces the result under the same tag, so one
 * removal serves for both.
 */
#include "Classes/battle/overlay/ZVGameOverLayer.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/overlay/BattleBoard.h"
#include "Classes/battle/overlay/ZVGameOverScoreLayer.h"
#include "Classes/battle/overlay/ZVGameShowGirlLayer.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVChangeScenes.h"
#include "Classes/online/ZVBestScoreLayer.h"

namespace cirrus {
namespace {

/// The reveal of the pilot that the player is fighting for, or null if there is none.
Ref<ZVGameShowGirlLayer> dueReveal() {
    // The level that opens after page 1 still counts as page 1. Winning the page's last level
    // unlocks it, and the reveal with no level left to win must still be found.
    const auto pageOf = [](int level) { return level <= levelAfterPage(1) ? 1 : 2; };
    const int page = pageOf(stored::unlockedLevel.read());
    // No reveal when the level being played belongs to another page than the furthest one, or when
    // that page's pilot has already joined.
    if (pageOf(userData().curLv) != page || stored::pilotUnlocked(page + 1).isSet())
        return nullptr;
    return ZVGameShowGirlLayer::create(page);
}

/// The exit button and, to its right, the way on.
Menu::Items exitAnd(std::string_view wordFrame, std::function<void()> onPress) {
    constexpr std::string_view kPlate = "ui_tj_button_bg1.png";
    return {inButtonRow(RowSide::Left,
                        button(kPlate, "ui_tj_button_exit.png", ZVGameOverLayer::BackButtonCallBack)),
            inButtonRow(RowSide::Right, button(kPlate, wordFrame, std::move(onPress)))};
}

void advanceLevel() {
    int unlocked = stored::unlockedLevel.read();
    // Winning an older level opens nothing new. With 7 unlocked and 3 just won, the store stays at
    // 7 and the current level becomes 4, provided 7 is below `kLevelCount`.
    if (userData().curLv == unlocked)
        unlocked = stored::unlockedLevel.add(1);
    if (unlocked < kLevelCount)
        ++userData().curLv;
}

} // namespace

bool ZVGameOverLayer::init() {
    // The boards and buttons below take their frames from this atlas, so it is loaded before they
    // are made.
    assets().loadAtlas("ui_tj.plist");
    EatTouchLayer::init();
    dimBattle(*this);
    if (isBattleLost())
        CreateLoseLayer();
    else
        CreateWinLayer();
    return true;
}

void ZVGameOverLayer::CreateWinLayer() {
    scoreLayer = add(ZVGameOverScoreLayer::GameOverScoreLayer());
    // This comes before any button can be pressed, so `OpenGirlShowButtonCallBack` sees the level
    // store as the win has left it.
    advanceLevel();
    addMenu<EatTouchMenu>(*scoreLayer, exitAnd("ui_tj_button_enter.png", OpenGirlShowButtonCallBack));
}

void ZVGameOverLayer::CreateLoseLayer() {
    if (const auto reveal = dueReveal()) {
        add(reveal);
    } else {
        Sprite& board = *addReportBoard(*this, 0, 1.8f);
        addPicture(board, "ui_tj_failed.png", board.size().centre());
    }
    addMenu<EatTouchMenu>(*this, exitAnd("ui_tj_button_restart.png", LoseReplayCallBack));
}

bool ZVGameOverLayer::touchBegan(const Touch&) {
    // A tap hurries the tally along. After a loss the pointer is null and the tap has no effect
    // here.
    if (scoreLayer)
        scoreLayer->JumpToAddScore();
    return true;
}

void ZVGameOverLayer::BackButtonCallBack() {
    // Leaving for the main menu clears the run of losses, whereas a replay keeps it.
    userData().lossCount = 0;
    changeSceneByTag(kSceneTagMain);
}

void ZVGameOverLayer::LoseReplayCallBack() {
    changeSceneByTag(kSceneTagSelHero);
}

void ZVGameOverLayer::OpenGirlShowButtonCallBack() {
    // `pageOf` puts everything past page 1 on page 2, so this bound is what ends the reveals once
    // the level after page 2 has been passed.
    const auto reveal = stored::unlockedLevel.read() <= levelAfterPage(2) ? dueReveal() : nullptr;
    if (!reveal) {
        RankButtonCallBack();
        return;
    }
    ZVGame& game = *registry().game;
    game.removeChildByTag(kTagGameOverLayer);
    // Taking over the tag lets `RankButtonCallBack` remove whichever of the two is showing.
    game.add(reveal, kZOverlay, kTagGameOverLayer);
    addMenu(*reveal, exitAnd("ui_tj_button_enter.png", RankButtonCallBack));
}

void ZVGameOverLayer::RankButtonCallBack() {
    registry().game->removeChildByTag(kTagGameOverLayer);
    ZVBestScoreLayer::open();
}

void ZVGameOverLayer::ReplayButtonCallBack() {
    changeSceneByTag(kSceneTagSelLv);
}

} // namespace cirrus
