/*
 * Drives the small interface pieces with simulated touches and game time, then checks what was
 * pressed, drawn, scrolled and heard. Two fixtures share one scene opened in the harness; buttons
 * made with note() append their word to pressed, so a single list shows which callbacks ran and in
 * what order. The guide test builds its own harness in each round, because every round needs a
 * different window frame.
 */
#include "Classes/foundation/Widgets.h"

#include "Classes/foundation/LFTable.h"
#include "Classes/foundation/LoadingLayer.h"
#include "Classes/foundation/ZVProgressTo.h"
#include "Classes/foundation/ZVTeachLayer.h"
#include "Classes/foundation/alertLayer.h"
#include "tools/playtest/harness/Harness.h"

#include <gmock/gmock.h>

namespace cirrus::playtest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kBoard = "ui_main_alert_bg.png";
constexpr const char* kClose = "ui_main_button_close.png";

class Widgets : public testing::Test {
protected:
    Widgets() {
        game.open(&scene);
        assets().loadAtlas("ui_main.plist");
        assets().loadAtlas("ui_num.plist");
    }

    // The word is copied into the callback, but pressed is reached through this, so the callback
    // must not run after the fixture has gone.
    std::function<void()> note(const std::string& word) {
        return [this, word] { pressed.push_back(word); };
    }

    MenuItem& addScreenButton() {
        const Ref<MenuItem> item = button("ui_main_button_exit.png", note("screen"));
        item->setPosition({60, 60});
        addMenu(scene, {item});
        return *item;
    }

    // Declared ahead of held, so it is built before the scene and destroyed after the fixture has
    // let go of it.
    Harness game;
    Ref<Scene> held = make<Scene>();
    Scene& scene = *held;
    std::vector<std::string> pressed;
};

TEST_F(Widgets, AButtonShrinksAndClicksOnlyWhenReleasedOnItself) {
    const MenuItem& item = addScreenButton();
    game.touch(TouchPhase::Began, {60, 60});
    game.wait(0.1f);
    EXPECT_FLOAT_EQ(item.scale(), 0.9f);
    // The finger leaves the button before it lifts, which has to cancel the press: no sound here,
    // and no extra "screen" in the list after the proper tap.
    game.touch(TouchPhase::Moved, {300, 300});
    game.touch(TouchPhase::Ended, {300, 300});
    game.wait(0.1f);
    EXPECT_EQ(item.scale(), 1);
    EXPECT_THAT(game.audio.effects, IsEmpty());

    game.tap(item);
    EXPECT_THAT(pressed, ElementsAre("screen"));
    EXPECT_EQ(game.audio.effects["button.mp3"], 1);
}

TEST_F(Widgets, UnderADialogOnlyItsOwnButtonsWork) {
    struct Case {
        Ref<Node> dialog;
        std::vector<std::string> pictures;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {alertLayer::create(kBoard, kClose, note("close"), "Hello"), {kBoard, kClose}, {"close"}},
        {alertLayer::create(kBoard, note("board"), kClose, note("close")),
         {kBoard, kClose},
         {"board", "close"}},
        {alertLayer::create(kBoard, "ui_main_button2_bg.png", "ui_main_rank.png", note("yes"), kClose,
                            note("no"), "?"),
         {"ui_main_rank.png", kClose},
         {"yes", "no"}},
        {exitAlertLayer::create(kBoard, "ui_main_rank.png", note("first"), kClose, note("second"), "Leave?"),
         {"ui_main_rank.png", kClose},
         {"first", "second"}},
        {LoadingLayer::create(), {}, {}},
        {EatTouchLayer::CreateLayer(), {}, {}},
    };
    struct Ground : Layer {
        void touchesBegan(Touches) override { ++touches; }
        int touches = 0;
    };
    Ground& ground = *scene.add(make<Ground>());
    ground.setTouchEnabled(true);

    for (const auto& [dialog, pictures, expected] : cases) {
        pressed.clear();
        scene.add(dialog);
        // The button joins the scene after the dialog, so the dialog cannot win the touch merely
        // by being the newest node.
        MenuItem& screenButton = addScreenButton();
        game.tap(screenButton);
        game.tap({600, 60});
        for (const std::string& picture : pictures)
            game.tapPicture(picture);
        EXPECT_EQ(pressed, expected);
        dialog->removeFromParent();
        screenButton.removeFromParent();
    }
    EXPECT_THAT(game.audio.effects, IsEmpty());
    EXPECT_EQ(ground.touches, 0);
    // The same spot counts now, which shows that the ground was listening and that the zero above
    // came from the dialogs.
    game.tap({600, 60});
    EXPECT_EQ(ground.touches, 1);
}

TEST_F(Widgets, ANumberShowsEveryIntAndKeepsItsAlignment) {
    numLabel& label = *addNumber(scene, "num3_", 0, {500, 100});
    label.setAnchPos({1, 0.5f});
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0"}, {305, "305"}, {kLargestInt, "2147483647"}, {10, "10"}, {-4, "0"}};
    for (const auto& [number, expected] : cases) {
        label.setNum(number);
        // Sorted by x, so walking the map reads the digits from left to right in whatever order
        // the sprites were found.
        std::map<float, char> byRightEdge;
        for (char digit = '0'; digit <= '9'; ++digit)
            for (const Sprite* sprite : findPictures(fmt::format("num3_{}.png", digit)))
                byRightEdge[sprite->x()] = digit;
        std::string shown;
        for (const auto& [x, digit] : byRightEdge)
            shown += digit;
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(byRightEdge.rbegin()->first, 500);
    }
    // The last case shows a single digit, yet ten sprites remain, as many as 2147483647 needs:
    // spare ones stay in the label.
    EXPECT_EQ(findAll<Sprite>(label).size(), 10U);
}

TEST_F(Widgets, ACoolDownRunsBackwardsAndCallsOnce) {
    ProgressTimer& ring = *scene.add(make<ProgressTimer>(assets().frame(kClose)));
    ring.run(ZVProgressTo::create(5, 100, [this](Node&) { pressed.emplace_back("ready"); }));
    game.wait(1);
    EXPECT_NEAR(ring.percent(), 80, 0.01);
    // With 60 steps to the second the run ends at step 300. The first second and these 239 make
    // 299, one short; the five after them would expose a second call.
    game.step(239);
    EXPECT_THAT(pressed, IsEmpty());
    game.step(5);
    EXPECT_THAT(pressed, ElementsAre("ready"));
}

TEST_F(Widgets, UnknownGuideStepsFallBackOrStayEmpty) {
    scene.add(ZVTeachLayer::create(ZVTeachLayer::kTeachShop, 3));
    EXPECT_EQ(find<Sprite>(), nullptr);
    scene.add(ZVTeachLayer::create(ZVTeachLayer::kTeachPilotSelect, 5));
    EXPECT_THAT(shownTexts(), ElementsAre("Here is the capability number of the girls!"));
}

TEST(Guides, TheBattleGuidesListStandsInTheMiddleOfTheWindowWithRoomAtItsSides) {
    constexpr float kLeastRoom = 16;
    for (const Size frame : {Size{640, 960}, Size{768, 1024}}) {
        Harness game({.frame = frame});
        for (const auto& [step, lines] : {std::pair{1, 3}, {2, 6}}) {
            game.open(sceneOf(ZVTeachLayer::create(ZVTeachLayer::kTeachBattle, step)));
            const Label& text = require<Label>();
            EXPECT_EQ(std::ranges::count(text.text(), '\n') + 1, lines);
            const Rect box = text.toWorld()(Rect::of(text.size()));
            EXPECT_NEAR(box.centre().x, windowSize().width / 2, 1) << text.text();
            // Together with the centre being at most 1 off, a left margin of 16 leaves at least 16
            // - 2 = 14 on the right.
            EXPECT_GE(box.x, kLeastRoom) << text.text();
        }
    }
}

class Table : public Widgets {
protected:
    /// Rows of 50 with a gap of 4, in a view from y 300 up to 500.
    LFTable& addTable(int rows) {
        const auto onTap = [this](int row) { pressed.push_back(std::to_string(row)); };
        LFTable& table = *scene.add(LFTable::table_t(rows, true, {100, 500, 300, 200}, {300, 50}, onTap));
        for (int row = 0; row < rows; ++row)
            table.row(row).add(make<Node>(), 0, LFTable::kTagBackground);
        table.setTouchEnabled(true);
        return table;
    }
};

TEST_F(Table, ATapExpandsOneRowAtATimeIntoView) {
    const LFTable& table = addTable(10);
    game.tap({200, 480});
    game.wait(0.2f);
    EXPECT_EQ(table.row(1).y(), -104);

    // This is 170 below the top edge. Row 0, expanded to 100, and its gap end at 104, row 1 with
    // its gap at 158, so the tap lands in row 2. Row 0 then closes, and row 1 returns from -104 to
    // -54.
    game.tap({200, 330});
    game.wait(0.2f);
    EXPECT_THAT(pressed, ElementsAre("0", "2"));
    EXPECT_EQ(table.row(1).y(), -54);
    EXPECT_TRUE(table.row(2).childByTag(LFTable::kTagMarker)->isVisible());
    EXPECT_GE(table.scrolled() + 200, 108 + 100);

    // Row 2 now spans 108 to 208, so the table has scrolled by at least 8. This tap, 150 below the
    // top, hits the open row again and closes it: row 3 is back at -3 * 54.
    game.tap({200, 350});
    game.wait(0.2f);
    EXPECT_EQ(table.row(3).y(), -162);
}

TEST_F(Table, ADragIsNoTapAndBothEndsSpringBack) {
    const LFTable& table = addTable(10);
    // Ten rows take 10 * 54 = 540, and the view shows 200 of them, so the table rests between 0
    // and 340. Both drags pull beyond an end.
    for (const auto& [toY, rest] : {std::pair{100.0f, 0.0f}, {900.0f, 340.0f}}) {
        game.drag({200, 400}, {200, toY});
        game.wait(3);
        EXPECT_NEAR(table.scrolled(), rest, 0.01);
    }
    EXPECT_THAT(pressed, IsEmpty());

    const LFTable& sparse = addTable(2);
    game.wait(3);
    // Two rows take 108, less than the view, so the resting place is negative: 0.625 * -92 =
    // -57.5.
    EXPECT_NEAR(sparse.scrolled(), 0.625 * (108 - 200), 0.01);
}

TEST_F(Widgets, AWindowLayerClipsAboutItsPosition) {
    LFLayerWindow& window = *scene.addAt(LFLayerWindow::window({100, 40}), {300, 300});
    const Node& board = *addPicture(window, kBoard, {0, 0});
    // Centred on (300, 300), the window covers x 250 to 350 and y 280 to 320. The first point lies
    // just inside its lower left corner, the second 5 above its top.
    EXPECT_TRUE(board.isAt({255, 285}));
    EXPECT_FALSE(board.isAt({300, 325}));
}

} // namespace
} // namespace cirrus::playtest
