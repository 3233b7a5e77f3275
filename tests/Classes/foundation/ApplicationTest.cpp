/*
 * Starts the application in a harness and checks its window size, its stay in the background, its
 * analytics and above all the way from one scene to the next. A scene change passes through a
 * relay that lets go of the old scene before building the new one, and the pictures needed are
 * read in advance. To prove the latter, a renderer notes each picture it has to read itself, and
 * that list must stay empty.
 */
#include "Classes/battle/ZVGame.h"
#include "Classes/battle/overlay/ZVPauseLayer.h"
#include "Classes/foundation/NormalCrossTool.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVChangeScenes.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVShop.h"
#include "tools/playtest/harness/Harness.h"
#include "tools/playtest/player/Navigator.h"
#include "tools/playtest/player/Profiles.h"

#include <gmock/gmock.h>

namespace cirrus::playtest {
namespace {

// The design is at least 640 wide and 960 high, and one of the two is met exactly. A frame of 720
// by 1280 gives 640 by 1137.8. For 1536 by 2048 a width of 640 would leave only 853 in height, so
// the height becomes 960 and the width 720.
TEST(GameApplication, TheDesignSizeKeepsTheFramesProportions) {
    const std::vector<std::pair<Size, Size>> cases{
        {{720, 1280}, {640, 1137.7778f}}, {{480, 800}, {640, 1066.6666f}}, {{640, 960}, {640, 960}},
        {{1536, 2048}, {720, 960}},       {{800, 480}, {1600, 960}},
    };
    for (const auto& [frame, design] : cases) {
        const Harness game({.frame = frame});
        EXPECT_FLOAT_EQ(windowSize().width, design.width);
        EXPECT_FLOAT_EQ(windowSize().height, design.height);
    }
}

TEST(GameApplication, NothingMovesOrSoundsInTheBackground) {
    Harness game;
    Node& node = *director().runningScene()->add(make<Node>());
    // A move without duration is complete after a single step, so x tells whether that step
    // reached the node.
    node.run(act::moveBy(0, {1, 0}));
    game.application().enterBackground();
    game.step();
    EXPECT_EQ(node.x(), 0);
    EXPECT_TRUE(game.audio.isMusicPaused);
    game.application().enterForeground();
    game.step();
    EXPECT_EQ(node.x(), 1);
    EXPECT_FALSE(game.audio.isMusicPaused);
}

TEST(NormalAnalytics, AnEventWithoutAValueSendsTheEmptyText) {
    const Harness game;
    // Drops an instance that an earlier test may have left, so that this one starts afresh.
    NormalAnalytics::releaseInstance();
    EXPECT_TRUE(NormalAnalytics::getInstance()->event("start"));
    EXPECT_THAT(game.host.events, testing::ElementsAre(testing::Pair("start", "")));
}

TEST(SceneRelay, TheOldSceneIsGoneBeforeTheNewOneIsBuilt) {
    Harness game;
    const Ref<Scene> old = make<Scene>();
    game.open(old);
    changeSceneByTag(kSceneTagShop);
    game.step(3);
    // The only reference left is the one held by this test, while the shop has not yet made its
    // host call. One step later the shop is there and the relay is gone.
    EXPECT_EQ(old->referenceCount(), 1);
    EXPECT_THAT(game.host.calls, testing::IsEmpty());
    game.step();
    EXPECT_THAT(game.host.calls, testing::Contains(HostCall{"4", "2"}));
    EXPECT_EQ(find<ZVChangeScenes>(), nullptr);
}

TEST(SceneRelay, OnlyTheWayIntoBattleStopsTheMusic) {
    for (const auto& [target, music] : {std::pair{kSceneTagGame, ""}, {kSceneTagMain, "menu.mp3"}}) {
        Harness game({.stored = {{"isplaymusic", "1"}}});
        game.audio.music = "menu.mp3";
        changeSceneByTag(target);
        game.step(5);
        EXPECT_EQ(game.audio.music, music);
    }
}

/// Notes the pictures that it reads itself, rather than being handed them read.
class ReadingRenderer final : public NullRenderer {
public:
    Ref<Texture> loadTexture(const std::filesystem::path& file) override {
        // Noted before passing on, so a read that fails is listed too.
        reads.push_back(file.filename());
        return NullRenderer::loadTexture(file);
    }

    // In order of reading. Tests clear it just before the stretch they measure.
    std::vector<std::string> reads;
};

TEST(SceneRelay, TheWayIntoBattleReadsAheadAllThatBuildingItReads) {
    struct Way {
        int level;
        bool passesTheShop;
    };
    for (const auto [level, passesTheShop] : {Way{7, true}, {8, true}, {kTestLv, false}}) {
        // Declared before the harness, which holds a pointer to it and is destroyed first.
        ReadingRenderer renderer;
        Harness game({.stored = seasonedPlayer(), .renderer = &renderer});
        // Must be set before the change of scene, since the pictures to read depend on the level.
        userData().curLv = level;
        if (passesTheShop) {
            changeSceneByTag(kSceneTagShop);
            game.waitFor<ZVShop>();
        }
        // What the shop itself read is not part of this check.
        renderer.reads.clear();
        changeSceneByTag(kSceneTagGame);
        game.waitFor<ZVGame>();
        // Includes the battle's first second, so pictures first used just after the opening count
        // as well.
        game.wait(1);
        EXPECT_THAT(renderer.reads, testing::IsEmpty()) << "level " << level;
    }
}

TEST(SceneRelay, EachScreenOfATourIsBuiltFromPicturesReadAhead) {
    ReadingRenderer renderer;
    constexpr std::time_t kJune2024 = 1'718'000'000;
    Harness game({.stored = seasonedPlayer(), .responder = serviceAt(kJune2024), .renderer = &renderer});
    Navigator player(game);
    // Each entry starts from the screen that the one before it reached, so the order matters and
    // an entry cannot be moved or dropped by itself.
    const std::vector<std::pair<std::string, std::function<void()>>> tour{
        {"the daily reward", [&] { game.waitFor<ZVLogin>(); }},
        {"the main menu", [&] { player.reachMainMenu(); }},
        {"level select", [&] { player.goOn(); }},
        {"pilot select", [&] { player.goOn(); }},
        {"the shop", [&] { player.goOn(); }},
        {"pilot select again", [&] { player.goBack(); }},
        {"the shop again", [&] { player.goOn(); }},
        {"the battle", [&] { player.goOn(); }},
        {"the pause",
         [&] {
             game.press(Key::Back);
             game.waitFor<ZVPauseLayer>();
         }},
        {"the main menu from the pause",
         [&] {
             game.press(Key::Back);
             game.waitFor<ZVMain>();
         }},
        {"level select again", [&] { player.goOn(); }},
        {"the main menu from level select", [&] { player.goBack(); }},
        {"the main menu after the logo alone",
         [&] {
             game.restart();
             renderer.reads.clear(); // the logo's own
             game.waitFor<ZVMain>();
         }},
    };
    for (const auto& [screen, way] : tour) {
        renderer.reads.clear();
        way();
        EXPECT_THAT(renderer.reads, testing::IsEmpty()) << screen;
    }
}

} // namespace
} // namespace cirrus::playtest
