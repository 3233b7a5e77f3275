/*
 * Checks the shop's prices, limits and guides by pressing its buy buttons and comparing the coins,
 * the stored stock and the numbers shown on the rows. A sale opens a dialog that has to be closed
 * before the next row is tried, and purchases within one visit add up, so the order of the sales
 * matters.
 */
#include "Classes/foundation/alertLayer.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVShop.h"
#include "tests/Classes/screens/ScreenTest.h"

namespace cirrus::playtest {
namespace {

using Shop = Visit<ZVShop>;

// Reads the first number on the row's icon, so the row must exist and show one.
int shownStock(int row) {
    return shownNumbers(*findPicture(fmt::format("ui_selProp_icon_{}.png", row))).front();
}

TEST(Shop, EachRowSellsItsPackAtItsExactPrice) {
    struct Sale {
        int row;
        const char* key;
        int price;
        int owned; // afterwards
    };
    Shop game;
    // The rows share one visit: row 5 adds its 9 lives to the 3 that row 4 left, which makes 12,
    // and row 7 likewise brings 3 revives to 13.
    for (const auto& [row, key, price, owned] : {Sale{2, "missilecount", 5000, 3},
                                                 {3, "friendplanecount", 500, 3},
                                                 {4, "lifecount", 1000, 3},
                                                 {5, "lifecount", 2000, 12},
                                                 {6, "revivecount", 2000, 3},
                                                 {7, "revivecount", 4000, 13},
                                                 {8, "protectcount", 1000, 1},
                                                 {9, "magnetcount", 1000, 1}}) {
        SCOPED_TRACE(row);
        // One coin short must sell nothing and open no dialog; the added coin then makes the price
        // exact.
        stored::coins.save(price - 1);
        game.tap(game.player.scrollToRow(row));
        EXPECT_EQ(stored::coins.read(), price - 1);
        EXPECT_FALSE(find<alertLayer>());

        stored::coins.add(1);
        game.tap(game.player.scrollToRow(row));
        EXPECT_THAT(shownTexts(), ElementsAre("Buy successful!"));
        game.tapPicture("ui_selProp_button_close.png");
        EXPECT_EQ(stored::coins.read(), 0);
        EXPECT_EQ(readUserData(key, true), owned);
        EXPECT_EQ(shownStock(row), owned);
    }
    // These two must also reach the data in memory, not just the store.
    EXPECT_EQ(userData().protectCount, 1);
    EXPECT_EQ(userData().magnetCount, 1);
}

TEST(Shop, ARowIsFullAbove98) {
    Shop game{{"coinNum", "20000"}, {"missilecount", "98"}, {"friendplanecount", "99"}, {"lifecount", "95"}};
    EXPECT_FALSE(game.player.buy(3));
    // At 98 a pack still sells, and its 3 bombs carry the stock past the limit to 101. After that
    // the row refuses.
    EXPECT_TRUE(game.player.buy(2));
    EXPECT_FALSE(game.player.buy(2));
    EXPECT_EQ(stored::bombs.read(), 101);

    EXPECT_TRUE(game.player.buy(5));
    // Rows 4 and 5 sell the same stock, so the 9 lives bought in row 5 turn row 4's 95 into 104.
    EXPECT_EQ(shownStock(4), 104);
    // 20000 - 5000 - 2000: the refused purchases took nothing.
    EXPECT_EQ(shownCoins(), 13000);
    EXPECT_EQ(findPictures("ui_selProp_full.png").size(), 3u);
    game.reopen();
    EXPECT_FALSE(game.player.buy(4));
}

TEST(Shop, AButtonScrolledOutOfViewSellsNothing) {
    Shop game{{"coinNum", "99999"}};
    const std::vector<Sprite*> marks = findPictures("ui_selProp_buy.png");
    const Vec2 hidden = centreOf(*marks[3]);
    // The button's centre must lie inside the window yet below the scroll view's lower edge.
    // Otherwise the tap would miss for another reason and prove nothing.
    ASSERT_TRUE(Rect::of(windowSize()).contains(hidden));
    ASSERT_LT(hidden.y, require<ScrollView>().toWorld().origin.y);

    game.tap(hidden);
    EXPECT_EQ(stored::coins.read(), 99999);
}

TEST(Shop, TheGuideHoldsTheButtonsUntilTheSecondTouch) {
    Shop game{{"shopTeach", "0"}, {"coinNum", "5000"}};
    EXPECT_THAT(game.takeHostCalls(), ElementsAre("5", "4,2"));
    game.tap(*findPictures("ui_selProp_buy.png").front());
    EXPECT_EQ(stored::coins.read(), 5000);
    EXPECT_TRUE(find<ZVTeachLayer>());

    // This second touch closes the guide but does not start the battle, although it lands on the
    // button that would.
    game.tapPicture("ui_selProp_button_enter.png");
    ASSERT_TRUE(game.stays());
    EXPECT_FALSE(find<ZVTeachLayer>());
    EXPECT_TRUE(stored::shopGuideShown.isSet());
    EXPECT_TRUE(game.player.buy(2));
    game.press(Key::Back);
    game.waitFor<ZVSelHeroLayer>();
}

TEST(Shop, TheAdviceAfterDefeatsStaysUntilABuyButtonIsPressed) {
    Shop game;
    userData().lossCount = 3;
    // The losses are set after the first opening, so the screen has to be built again to take
    // notice of them.
    game.reopen();
    game.tapAside();
    game.tapAside();
    EXPECT_TRUE(find<ZVTeachLayer>());

    // The first press on a buy button removes the advice without a sale.
    EXPECT_FALSE(game.player.buy(2));
    EXPECT_FALSE(find<ZVTeachLayer>());
}

} // namespace
} // namespace cirrus::playtest
