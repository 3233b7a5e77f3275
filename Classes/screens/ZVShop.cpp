/*
 * Shows the entries of ShopItemTable as rows and sells packs from them. The row index ties an
 * entry to its count label and its buy mark, and is bound into the button's callback. A purchase
 * runs from BuyItemEnterCallBack through the payment to GotoBuyItemAndCallBack, which raises the
 * stock, refreshes the counts and shuts the button if the item is now full. The guide must go up
 * before the list is made, since the buttons start disabled while it shows.
 */
#include "Classes/screens/ZVShop.h"

#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/NormalCrossTool.h"

namespace cirrus {
namespace {

constexpr int kBehindScrollView = 1; // a touch priority

Sprite* addAnchored(Node& parent, std::string_view frame, Vec2 anchor) {
    Sprite* picture = parent.add(Sprite::fromFrame(frame));
    picture->setAnchor(anchor);
    return picture;
}

/// Adds the item's icon, and returns the count of it that the player owns.
numLabel* addIcon(Node& row, const ShopItem& item) {
    Sprite* icon = row.add(Sprite::fromFrame(fmt::format("ui_selProp_icon_{}.png", item.buyKind)));
    icon->setPosition({0.7f * icon->width(), 0.5f * row.height()});
    Sprite* times = icon->add(Sprite::fromFrame("num3_x.png"));
    times->setPosition({0.5f * icon->width(), 0.8f * times->height()});
    return addNumber(*icon, kCoinDigits, item.stock->read(), times->position() + times->size().at(0.5f, 0));
}

/// Adds the description, with the pack and its price below it.
void addOffer(Node& row, const ShopItem& item) {
    constexpr float kTopMargin = 30;
    const float left = 0.25f * row.width();
    addAnchored(row, fmt::format("ui_selProp_desc_{}.png", item.buyKind), {0, 1})
        ->setPosition({left, row.height() - kTopMargin});

    Sprite* pack =
        addAnchored(row, item.isBigPack() ? "ui_selProp_per9.png" : "ui_selProp_per3.png", {0, 0.5f});
    pack->setPosition({left, 1.7f * pack->height()});
    Sprite* coin = addAnchored(row, "ui_selProp_coin_small.png", {0, 0.5f});
    coin->setPosition(pack->position() + Vec2{pack->width() + 0.5f * coin->width(), 0});
    // The coin is anchored at its left edge, so its full width leads to its right edge, where the
    // price goes.
    addNumber(row, kCoinDigits, item.price, coin->position() + coin->size().at(1, 0));
}

} // namespace

void ZVShop::init() {
    NormalCrossTool::getInstance()->callExternal(kHostCodeMoment, kMomentShop);
    addFirstVisitGuide(stored::shopGuideShown);
    addGuideAfterDefeats(ZVTeachLayer::kShopDefeatStep);

    addMainBoard("ui_selProp_title.png");
    CreateScrollView();
    addBackAndEnter(kSceneTagSelHero, kSceneTagGame);

    // The scroll view comes first for a touch, so the list can still be dragged, and the layer
    // claims what is left.
    targetTouches(kBehindScrollView, Claimed::Swallowed);
    setTouchEnabled(true);
    logLine("shop opened");
}

void ZVShop::CreateScrollView() {
    const Size board = mainBoard->size();
    const auto list = make<Layer>();
    list->setSize({board.width, 1.8f * board.height});
    // One menu holds the buy buttons of all rows, so the guide can disable them in a single call.
    // It must exist before addRow runs, and it lies above the row boards.
    itemMenu = addMenu(*list, {}, 1);
    itemMenu->setEnabled(!isFirstVisitGuideUp());
    for (std::size_t row = 0; row < ShopItemTable.size(); ++row)
        addRow(*list, row);

    const Size view{board.width, 0.7f * board.height};
    ScrollView* scrollView =
        mainBoard->addAt(make<ScrollView>(view, ScrollView::Axis::Vertical, list), board.at(0, 0.05f));
    // Starts at the top of the list: 0.7 - 1.8 puts its lower edge 1.1 board heights below that of
    // the view.
    scrollView->setOffset({0, view.height - list->height()});
    addPicture(*mainBoard, "ui_selProp_direction.png", board.at(0.5f, 0));
}

void ZVShop::addRow(Node& list, std::size_t row) {
    const ShopItem& item = ShopItemTable[row];
    Sprite* board = list.add(Sprite::fromFrame("ui_selProp_desc_board.png"));
    // Rows are counted down from the top of the list: row 0 is centred 1.5 row heights below it
    // and row 1 at 2.55, which leaves a gap of 0.05 between them.
    board->setPosition(list.size().at(0.5f, 1) - board->size().at(0, 1.5f + 1.05f * row));
    itemNumArray[row] = addIcon(*board, item);
    addOffer(*board, item);

    const Ref<Sprite> mark = Sprite::fromFrame("ui_selProp_buy.png");
    buyMarkArray[row] = mark.get();
    const auto buy = make<MenuItem>(plateWith("ui_selProp_button_bg2.png", mark),
                                    [this, row](MenuItem& sender) { BuyItemEnterCallBack(sender, row); });
    itemMenu->addAt(buy, board->position() + board->size().at(0.4f, 0), 0, kTagRow + item.buyKind);
    closeIfFull(*buy, row);
}

void ZVShop::closeIfFull(MenuItem& buy, std::size_t row) const {
    if (ShopItemTable[row].isFull()) {
        buyMarkArray[row]->setFrame("ui_selProp_full.png");
        disable(buy);
    }
}

bool ZVShop::touchBegan(const Touch&) {
    if (touchClosesGuide(stored::shopGuideShown))
        itemMenu->setEnabled(true);
    return true;
}

void ZVShop::BuyItemEnterCallBack(MenuItem& buy, std::size_t row) {
    removeGuide();
    logLine("itemTag:{}", buy.tag());
    // Lives to the end of the function, so it spans both the payment and the handover.
    const SaveTogether event;
    if (pay(ShopItemTable[row].price)) {
        GotoBuyItemAndCallBack(buy, row);
        confirmPurchase([this] { closeAlertButton_CallBack(); });
    }
}

void ZVShop::GotoBuyItemAndCallBack(MenuItem& buy, std::size_t row) {
    const ShopItem& item = ShopItemTable[row];
    const int count = item.stock->add(item.buyNum);
    // The member pointer is null for an item with no copy of its count in the user data. Where
    // there is one, it has to follow the stock.
    if (item.battleCopy)
        userData().*item.battleCopy = count;
    // Several rows may sell from the same stock, so the new count goes to each of them, the bought
    // row included.
    for (std::size_t other = 0; other < ShopItemTable.size(); ++other)
        if (ShopItemTable[other].stock == item.stock)
            itemNumArray[other]->setNum(count);
    closeIfFull(buy, row);
}

void ZVShop::closeAlertButton_CallBack() {
    removeChildByTag(kTagMessageAlert);
}

} // namespace cirrus
