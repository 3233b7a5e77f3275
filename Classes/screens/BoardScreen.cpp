/*
 * Builds the parts that board screens share and runs their payments and guides. The board has to
 * be added first, since it supplies the coin label that a payment updates. A first-visit guide
 * goes in before the back and enter buttons, because these look at the guide's touch counter to
 * decide whether they start enabled. The touch that closes the guide then enables them.
 */
#include "Classes/screens/BoardScreen.h"

#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/NormalCrossTool.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/alertLayer.h"

namespace cirrus {
namespace {

constexpr int kGuideZ = 50;
constexpr int kLossesBeforeAdvice = 3;

} // namespace

// The atlas name is kept as a view and used again by later calls, so its text must outlive the
// screen.
BoardScreen::BoardScreen(kGameState state, std::string_view atlasName, ZVTeachLayer::k_TeachType kindOfGuide)
    : atlas(atlasName), guideKind(kindOfGuide) {
    NormalCrossTool::getInstance()->callExternal(kHostCodeMenuOpened);
    registry().gameState = state;
    assets().loadAtlas(fmt::format("{}.plist", atlas));
    assets().loadAtlas("ui_num.plist");
}

std::vector<std::string> BoardScreen::picturesOf(std::string_view atlasName) {
    return {fmt::format("{}.pvr.ccz", atlasName), std::string(kMainBoardFile), std::string(kBackdropFile),
            "ui_num.pvr.ccz"};
}

void BoardScreen::addMainBoard(std::string_view titleFrame) {
    addBackdrop(*this, -1);
    mainBoard = addBoard(*this);
    addTitle(*mainBoard, titleFrame, 1.5f);
    coinNumLabel = addCoinRow(*mainBoard, fmt::format("{}_coin_big.png", atlas));
}

void BoardScreen::addBackAndEnter(kSceneTag back, kSceneTag enter) {
    const auto leadingTo = [this](kSceneTag target, std::string_view word) {
        // The press goes through the virtual ButtonCallBack, so a derived screen can act before
        // the scene changes.
        Ref<MenuItem> item =
            button(fmt::format("{}_button_bg1.png", atlas), fmt::format("{}_button_{}.png", atlas, word),
                   [this, target] { ButtonCallBack(target); });
        item->setTag(target);
        return item;
    };
    const Ref<MenuItem> backButton = inButtonRow(RowSide::Left, leadingTo(back, "back"));
    const Ref<MenuItem> enterButton = inButtonRow(RowSide::Right, leadingTo(enter, "enter"));
    buttonMenu = addMenu(*this, {backButton, enterButton});
    buttonMenu->setEnabled(!isFirstVisitGuideUp());
    previousScreen = back;
    setBackKeyEnabled(true);
}

void BoardScreen::addGuide(int step) {
    add(ZVTeachLayer::create(guideKind, step), kGuideZ, kTagTeachLayer);
}

void BoardScreen::addFirstVisitGuide(const StoredInt& seen) {
    if (seen.isSet())
        return;
    teachTouchCount = 0;
    addGuide(1);
}

bool BoardScreen::touchClosesGuide(const StoredInt& seen) {
    // The counter rests at 2, and a new guide sets it to 0. The first touch makes it 1 and ends
    // here, the second makes it 2 and goes on to close the guide. With no guide up, nothing is
    // counted.
    if (!isFirstVisitGuideUp() || ++teachTouchCount < kTouchesToCloseGuide)
        return false;
    seen.save(1);
    buttonMenu->setEnabled(true);
    removeGuide();
    return true;
}

void BoardScreen::addGuideAfterDefeats(int step) {
    if (userData().lossCount >= kLossesBeforeAdvice)
        addGuide(step);
}

void BoardScreen::removeGuide() {
    removeChildByTag(kTagTeachLayer);
}

bool BoardScreen::pay(int price) {
    // A price equal to the balance is accepted: 5000 coins pay 5000 and leave 0. With too few
    // coins nothing changes.
    if (stored::coins.read() < price)
        return false;
    coinNumLabel->setNum(stored::coins.add(-price));
    return true;
}

void BoardScreen::confirmPurchase(std::function<void()> onClose) {
    addMessage(*this, atlas, "Buy successful!", std::move(onClose));
}

} // namespace cirrus
