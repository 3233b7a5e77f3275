/*
 * Builds the board over a paused battle and answers its four buttons. Building it also reports a
 * pause moment to the host. The music and sound switches first change the setting in the user data
 * and then look up the icon's frame again, so that the picture follows the setting. Continue
 * leaves the closing to the battle's UI layer, and exit goes the way of the game over layer.
 */
#include "Classes/battle/overlay/ZVPauseLayer.h"

#include "Classes/battle/overlay/BattleBoard.h"
#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/foundation/NormalCrossTool.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVChangeScenes.h"

namespace cirrus {
namespace {

constexpr std::string_view kAtlas = "ui_game";
constexpr int kEscortPackPrice = 500;
constexpr int kEscortPackSize = 3;

/// A round button beside the middle of the board.
Ref<MenuItem> switchButton(const Node& board, RowSide side, Ref<Sprite> icon, std::function<void()> onPress) {
    // The side counts in the button's own widths from the board's position, and the zero keeps
    // both switches level with it.
    auto item = make<MenuItem>(plateWith("ui_game_button_bg2.png", std::move(icon)), std::move(onPress));
    item->setPosition(board.position() + item->size().at(static_cast<float>(side), 0));
    return item;
}

Ref<MenuItem> rowButton(RowSide side, std::string_view wordFrame, std::function<void()> onPress) {
    return inButtonRow(side, button("ui_game_button_bg1.png", wordFrame, std::move(onPress)));
}

} // namespace

bool ZVPauseLayer::init() {
    NormalCrossTool::getInstance()->callExternal(kHostCodeMoment, kMomentPause);

    dimBattle(*this);
    Sprite& board = *addBoard(*this);
    addTitle(board, "ui_game_pausetitle.png", 1.3f);
    coinLabel = addStoredCoins(board);

    const Ref<Sprite> music = Sprite::fromFrame(musicIconFrame(kAtlas));
    const Ref<Sprite> sound = Sprite::fromFrame(soundIconFrame(kAtlas));
    // The Refs end with this method, so from then on the icons live only as part of their buttons.
    // These plain pointers are for swapping the frames.
    musicIcon = music.get();
    soundIcon = sound.get();
    const Menu::Items buttons{rowButton(RowSide::Left, "ui_game_button_exit.png", BackButtonCallBack),
                              rowButton(RowSide::Right, "ui_game_button_enter.png", ContinueButtonCallBack),
                              switchButton(board, RowSide::Right, music, [this] { SetMusic(); }),
                              switchButton(board, RowSide::Left, sound, [this] { SetSound(); })};
    addMenu(*this, buttons, 2);
    return true;
}

void ZVPauseLayer::SetMusic() {
    userData().SetMusic("music02.mp3");
    musicIcon->setFrame(musicIconFrame(kAtlas));
}

void ZVPauseLayer::SetSound() {
    userData().SetSound();
    soundIcon->setFrame(soundIconFrame(kAtlas));
}

void ZVPauseLayer::ContinueButtonCallBack() {
    registry().gameUILayer->closeDialogs();
}

void ZVPauseLayer::BackButtonCallBack() {
    ZVGameOverLayer::BackButtonCallBack();
}

void ZVPauseLayer::ReplayButtonCallBack() {
    changeSceneByTag(kSceneTagGame);
}

void ZVPauseLayer::buyFriendPlane_CallBack() {
    // The check keeps the purchase from overdrawing the store: 499 coins buy nothing, 500 leave 0
    // and bring three calls. The counts are refreshed last, once both values are stored.
    if (stored::coins.read() < kEscortPackPrice)
        return;
    const SaveTogether event;
    coinLabel->setNum(stored::coins.add(-kEscortPackPrice));
    stored::escortCalls.add(kEscortPackSize);
    registry().gameUILayer->refreshCounts();
}

} // namespace cirrus
