/*
 * Builds the main menu and leads from it to level select, a first battle, the ranking or the
 * host's exit. The very first start stores the opening stock, while later visits report a moment
 * to the host instead. All buttons sit in one menu, so they can be switched off together while the
 * ranking is open, and closing the ranking has to switch them on again.
 */
#include "Classes/screens/ZVMain.h"

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/NormalCrossTool.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/Widgets.h"
#include "Classes/foundation/ZVChangeScenes.h"
#include "Classes/foundation/alertLayer.h"
#include "Classes/online/ZVBestScoreLayer.h"
#include "Classes/screens/MenuMusic.h"

namespace cirrus {
namespace {

constexpr std::string_view kAtlas = "ui_main";
constexpr std::string_view kRoundPlate = "ui_main_button2_bg.png";

void storeStartingStock() {
    NormalCrossTool::getInstance()->getUDID(); // A host makes its id when it is first asked.
    const SaveTogether event;
    // This mark is what init checks, so the stock is given once and later visits do not reset the
    // player's counts.
    stored::firstStartDone.save(1);
    stored::bombs.save(2);
    stored::escortCalls.save(2);
    stored::revives.save(1);
    stored::lives.save(1);
}

/// Stacks buttons edge to edge, upwards from a bottom corner of the window.
void stackInCorner(RowSide side, const Menu::Items& buttons) {
    // Times the button's height, this is the height of its centre: 0.6, 1.6 and 2.6 for three
    // buttons. The lowest clears the window's edge by a tenth of its height, and steps of 1 leave
    // no gaps as long as the buttons are equally high.
    float heights = 0.6f;
    for (const Ref<MenuItem>& item : buttons) {
        const float inset = 0.6f * item->width();
        item->setPosition(
            {side == RowSide::Left ? inset : windowSize().width - inset, heights++ * item->height()});
    }
}

} // namespace

std::vector<std::string> ZVMain::pictures() {
    return {fmt::format("{}.pvr.ccz", kAtlas), std::string(kBackdropFile), "ui_main_particle.png"};
}

void ZVMain::init() {
    NormalCrossTool::getInstance()->callExternal(kHostCodeMenuOpened);
    // Has to come before the title art and the buttons, which take their frames from this atlas.
    assets().loadAtlas("ui_main.plist");
    if (stored::firstStartDone.isSet())
        NormalCrossTool::getInstance()->callExternal(kHostCodeMoment, kMomentMainMenu);
    else
        storeStartingStock();
    registry().gameState = kGameStateMain;

    addBackdrop(*this);
    addTitleArt();
    addButtons();
    addAt(make<ParticleSystem>("ui_main_particle.plist"), windowSize().at(0.5f, 0));

    setBackKeyEnabled(true);
    userData().PlayMusic(kMenuMusic);
}

void ZVMain::addTitleArt() {
    // Layer 1 keeps the logo in front of the heroine, although she is added after it.
    Sprite* logo = add(Sprite::fromFrame("ui_main_logo.png"), 1);
    logo->setPosition(windowSize().at(0.5f, 1) - logo->size().at(0, 0.7f));
    logo->run(act::forever(act::sequence(act::scaleTo(2, 0.9f), act::scaleTo(2, 1))));

    Sprite* heroine = add(Sprite::fromFrame("ui_main_girl.png"));
    // Puts her top edge level with the logo's centre. The pulsing scales the logo but does not
    // move it.
    heroine->setPosition(logo->position() - heroine->size().at(0, 0.5f));
}

void ZVMain::addButtons() {
    const Ref<Sprite> note = Sprite::fromFrame(musicIconFrame(kAtlas));
    const Ref<Sprite> loudspeaker = Sprite::fromFrame(soundIconFrame(kAtlas));
    // The members are plain pointers that keep nothing alive. The icons live on in the button
    // plates, where the two switches later change their frames.
    musicIcon = note.get();
    soundIcon = loudspeaker.get();

    const auto play = button("ui_main_button1_bg.png", "ui_main_mangxian.png", PlayGameButtonCallBack);
    const auto ranking = button(kRoundPlate, "ui_main_rank.png", [this] { BestScoreButtonCallBack(); });
    const auto music = make<MenuItem>(plateWith(kRoundPlate, note), [this] { SetMusic(); });
    const auto sound = make<MenuItem>(plateWith(kRoundPlate, loudspeaker), [this] { SetSound(); });
    const auto about = button("ui_main_button_about.png", [this] { aboutButton_CallBack(); });
    const auto more = button("ui_main_button_more.png", moreButton_CallBack);
    const auto exit = button("ui_main_button_exit.png", exitButton_CallBack);

    play->setPosition(windowSize().at(0.5f, 0) + play->size().at(0, 1.8f));
    // Each list runs from the bottom up, so exit and more end up highest.
    stackInCorner(RowSide::Left, {music, sound, exit});
    stackInCorner(RowSide::Right, {ranking, about, more});
    mainMenu = addMenu(*this, {play, ranking, music, sound, about, more, exit});
}

void ZVMain::PlayGameButtonCallBack() {
    // Until the tutorial is done, Play passes over level select and goes straight to the battle,
    // with the level set before the scene changes.
    if (stored::tutorialDone.isSet()) {
        changeSceneByTag(kSceneTagSelLv);
    } else {
        userData().curLv = kTestLv;
        changeSceneByTag(kSceneTagGame);
    }
}

void ZVMain::BestScoreButtonCallBack() {
    mainMenu->setEnabled(false);
    ZVBestScoreLayer::open();
}

void ZVMain::BackButtonCallBack() {
    // Being static, this has no layer of its own and finds the menu by the tag that scene() gave
    // it. If the layer under that tag is missing or of another type, the cast yields null and no
    // menu is touched.
    Scene& running = *director().runningScene();
    running.removeChildByTag(kTagRankBoard);
    if (auto* menuLayer = dynamic_cast<ZVMain*>(running.childByTag(kTagMainLayer)))
        menuLayer->mainMenu->setEnabled(true);
}

void ZVMain::SetMusic() {
    userData().SetMusic(kMenuMusic);
    // The frame is looked up after the switch, because musicIconFrame goes by the current setting.
    musicIcon->setFrame(musicIconFrame(kAtlas));
}

void ZVMain::SetSound() {
    userData().SetSound();
    soundIcon->setFrame(soundIconFrame(kAtlas));
}

void ZVMain::aboutButton_CallBack() {
    addMessage(*this, kAtlas, "Game Name:Cirrus Vanguard", [this] { closeAlertButton_CallBack(); });
}

void ZVMain::closeAlertButton_CallBack() {
    removeChildByTag(kTagMessageAlert);
}

void ZVMain::moreButton_CallBack() {
    NormalCrossTool::getInstance()->callExternal(kHostCodeMoreGames);
}

// The back key ends here too. The host is only told; no scene is changed.
void ZVMain::exitButton_CallBack() {
    NormalCrossTool::getInstance()->callExternal(kHostCodeExit);
    NormalCrossTool::getInstance()->callExternal(kHostCodeMoment, kMomentExit);
}

} // namespace cirrus
