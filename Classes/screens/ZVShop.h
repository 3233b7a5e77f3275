#pragma once

#include "Classes/screens/BoardScreen.h"
#include "Classes/screens/ShopItemTable.h"

namespace cirrus {

/// The shop, the last screen before a battle: a scrolling list of the things that a battle uses up.
class ZVShop : public BoardScreen {
public:
    /// A row's buy button is tagged with this plus its item's `buyKind`.
    static constexpr int kTagRow = 110;

    static constexpr std::string_view kAtlas = "ui_selProp";

    static Ref<Scene> scene() { return sceneOf(create()); }
    static Ref<ZVShop> create() { return makeInitialised<ZVShop>(); }

    ZVShop() : BoardScreen(kGameStateShop, kAtlas, ZVTeachLayer::kTeachShop) {}

    static std::vector<std::string> pictures() { return picturesOf(kAtlas); }

    void init();

protected:
    bool touchBegan(const Touch&) override;

private:
    // A row is an index of `ShopItemTable`.

    void CreateScrollView();
    void addRow(Node& list, std::size_t row);
    void closeIfFull(MenuItem& buy, std::size_t row) const;

    void BuyItemEnterCallBack(MenuItem& buy, std::size_t row);
    /// Hands over a pack that is paid for.
    void GotoBuyItemAndCallBack(MenuItem& buy, std::size_t row);
    void closeAlertButton_CallBack();

    Registration<ZVShop> registration{userData().shopLayer, this};
    ZVMenuClass* itemMenu = nullptr;
    std::array<numLabel*, ShopItemTable.size()> itemNumArray{};
    std::array<Sprite*, ShopItemTable.size()> buyMarkArray{};
};

} // namespace cirrus
