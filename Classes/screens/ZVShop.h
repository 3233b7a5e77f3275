#pragma once

#include "Classes/screens/BoardScreen.h"
#include "Classes/screens/ShopItemTable.h"

namespace cirrus {

/// The shop, the last screen before a battle: a scrolling list of the things that a battle uses up.
class ZVShop : public BoardScreen {
public:
    /// A row's buy button is tagged with this plus the row's number.
    static constexpr int kTagRow = 110;

    static Ref<Scene> scene() { return sceneOf(create()); }
    static Ref<ZVShop> create() { return makeInitialised<ZVShop>(); }

    ZVShop() : BoardScreen(kGameStateShop, "ui_selProp", ZVTeachLayer::kTeachShop) {}

    void init();

protected:
    bool touchBegan(const Touch&) override;

private:
    struct Row {
        const ShopItem* item;
        numLabel* count;
        Sprite* buyMark;
        MenuItem* buyButton;

        void closeIfFull() const;
    };

    void CreateScrollView();
    void addRow(Node& list, const ShopItem& item);
    void enableMenus(bool isOn);

    void BuyItemEnterCallBack(const Row& row);
    /// Hands over a pack that is paid for.
    void GotoBuyItemAndCallBack(const Row& row);
    void closeAlertButton_CallBack();

    Registration<ZVShop> registration{userData().shopLayer, this};
    ZVMenuClass* itemMenu = nullptr;
    std::vector<Row> rows;
    int guideTouchesLeft = 0;
};

} // namespace cirrus
