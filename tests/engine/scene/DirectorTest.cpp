#include "tests/engine/EngineTest.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Reports what happens to it.
struct Witness : Layer {
    explicit Witness(std::vector<std::string>& log) : events(log) { setBackKeyEnabled(true); }
    ~Witness() override { events.emplace_back("gone"); }

    void backKeyPressed() override {
        events.emplace_back("input");
        director().replaceScene(make<Scene>());
    }

    void tick() { events.emplace_back("schedule"); }

    std::vector<std::string>& events;
};

using DirectorTest = EngineTest;

TEST_F(DirectorTest, AStepGoesInItsOrderWithOneReply) {
    Witness& witness = *scene().add(make<Witness>(events));
    witness.schedule<&Witness::tick>();
    witness.run(note("action"));
    for (const char* body : {"reply 1", "reply 2"})
        running.post({"http://peer", body}, [this](const HttpReply& reply) { events.push_back(reply.body); });
    press(Key::Back);
    EXPECT_THAT(events, ElementsAre("input", "reply 1", "action", "schedule", "gone"));
    step();
    EXPECT_EQ(events.back(), "reply 2");
}

TEST_F(DirectorTest, DrawsByDepthWithOneCallForEachRunOfATexture) {
    const SpriteFrame frame = blank({2, 2});
    Sprite& parent = *scene().add(make<Sprite>(frame));
    parent.setOpacity(2);
    for (const auto& [z, opacity] : {std::pair{5, 4}, {-1, 1}, {0, 3}, {5, 5}})
        parent.add(make<Sprite>(frame), z)->setOpacity(static_cast<std::uint8_t>(opacity));
    parent.add(make<Sprite>(frame))->setVisible(false);
    scene().add(make<ColorLayer>(kBlack, kOpaque));

    running.draw();
    ASSERT_EQ(running.drawCalls(), 2);
    std::vector<int> order;
    for (std::size_t i = 0; i < renderer.calls[0].vertices.size(); i += 4)
        order.push_back(renderer.calls[0].vertices[i].opacity);
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(DirectorTest, TurnsClockwiseAboutTheAnchorAndKeepsProportionsInAWiderFrame) {
    running.setFrameSize({1000, 480});
    Sprite& sprite = *scene().addAt(make<Sprite>(blank({20, 100})), {320, 480});
    sprite.setAnchor({0.5f, 0});
    sprite.setRotation(90);
    EXPECT_TRUE(sprite.isAt({410, 480}));
    EXPECT_FALSE(sprite.isAt({320, 570}));

    running.draw();
    EXPECT_EQ(renderer.calls[0].clip, (Rect{340, 0, 320, 480}));
    const Vertex topLeft = renderer.calls[0].vertices[3];
    EXPECT_LT(distance(topLeft.position, {550, 235}), 1e-3);
    EXPECT_EQ(topLeft.uv, (Vec2{0, 0}));
    EXPECT_EQ(running.frameToWorld({340, 480}), (Vec2{0, 0}));
}

TEST_F(DirectorTest, AReversedProgressTimerOpensToTheLeft) {
    ProgressTimer& timer = *scene().addAt(make<ProgressTimer>(blank({100, 100})), {50, 910});
    timer.setReversed(true);
    timer.run(std::make_unique<ProgressTo>(1, 50));
    step(30);
    running.draw();
    const std::vector<Vec2> topLeftQuarter{{50, 50}, {50, 0}, {0, 0}, {0, 50}};
    ASSERT_EQ(renderer.calls[0].vertices.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_LT(distance(renderer.calls[0].vertices[i].position, topLeftQuarter[i]), 0.01);
}

TEST_F(DirectorTest, AMessageBoxOutlivesTheSceneTakesAllInputAndBlocksNothing) {
    running.showMessageBox("first", "Alert");
    running.showMessageBox("first", "Alert");
    running.showMessageBox("second", "Alert");
    running.replaceScene(make<Scene>());
    step();
    scene().add(make<Witness>(events))->run(note("action"));
    scene().add(make<Menu>(Menu::Items{make<MenuItem>(make<Sprite>(blank({640, 960})), [] { FAIL(); })}));

    tap({5, 5});
    ASSERT_EQ(running.messageBox()->text(), "first");
    tap(running.messageBox()->button().toWorld()(Vec2{5, 5}));
    ASSERT_EQ(running.messageBox()->text(), "second");
    press(Key::Back);
    EXPECT_EQ(running.messageBox(), nullptr);
    EXPECT_THAT(events, ElementsAre("action"));
}

class AssetsTest : public EngineTest {
protected:
    AssetsTest() { savePng({8, 8, std::vector<std::uint8_t>(8UL * 8 * 4)}, resources / "sheet.png"); }

    static std::string numbers(const std::map<std::string, int>& values) {
        std::string entries;
        for (const auto& [key, value] : values)
            entries += fmt::format("<key>{}</key><integer>{}</integer>", key, value);
        return entries;
    }

    void writeList(const std::string& name, const std::string& entries) const {
        resources.write(name, "<plist><dict><key>texture</key><string>sheet.png</string>" + entries +
                                  "</dict></plist>");
    }

    void writeAtlas(const std::string& name, int width) const {
        writeList(name, "<key>frames</key><dict><key>dot.png</key><dict>" +
                            numbers({{"x", 2}, {"y", 0}, {"width", width}, {"height", 3}}) +
                            "</dict></dict>");
    }
};

TEST_F(AssetsTest, ReleasingSparesWhatIsInUseAndFramesComeBack) {
    writeAtlas("atlas.plist", 4);
    assets().loadAtlas("atlas.plist");
    Sprite& sprite = *scene().add(Sprite::fromFrame("dot.png"));
    assets().releaseUnused();
    step();
    EXPECT_EQ(assets().frame("dot.png"), sprite.frame());

    sprite.removeFromParent();
    assets().release("sheet.png");
    step();
    std::filesystem::rename(resources / "sheet.png", resources / "away.png");
    EXPECT_THROW(assets().frame("dot.png"), Error) << "the texture should have been dropped";
    std::filesystem::rename(resources / "away.png", resources / "sheet.png");
    EXPECT_EQ(assets().frame("dot.png").pixels, (Rect{2, 0, 4, 3}));
}

TEST_F(AssetsTest, WhatIsMissingOrDamagedIsNamed) {
    writeAtlas("overhanging.plist", 7);
    writeList("frameless.plist", "");
    resources.write("cut.plist", "<plist><dict><key>");
    for (const char* name : {"absent.plist", "overhanging.plist", "frameless.plist", "cut.plist"})
        EXPECT_THAT([&] { assets().loadAtlas(name); }, ThrowsMessage<Error>(HasSubstr(name)));
    EXPECT_THAT([] { Sprite::fromFrame("dot.png"); }, ThrowsMessage<Error>(HasSubstr("dot.png")));
}

TEST_F(AssetsTest, PicturesReadAheadAreHandedOverInSlicesAndOutlastAReleaseUntilAskedFor) {
    savePng(Image::blank(16, 16), resources / "large.png");
    assets().texture("sheet.png");
    assets().readAhead({"sheet.png", "large.png"});
    assets().releaseUnused();
    step();
    while (assets().handOver(1)) {
    }
    EXPECT_EQ(assets().texture("large.png")->size, (Size{16, 16}));
    EXPECT_EQ(assets().texture("sheet.png")->size, (Size{8, 8}));
    EXPECT_THAT(renderer.reads, ElementsAre("sheet.png")) << "only before the reading ahead";

    assets().readAhead({"large.png"});
    assets().readAhead({});
    assets().releaseUnused();
    step();
    assets().texture("large.png");
    EXPECT_THAT(renderer.reads, ElementsAre("sheet.png", "large.png"))
        << "what is no longer asked for is forgotten";
}

TEST_F(AssetsTest, ASliceHoldsOnePictureWhenItIsAskedForLessThanThat) {
    for (const int side : {16, 32, 64})
        savePng(Image::blank(side, side), resources / fmt::format("{}.png", side));
    assets().readAhead({"16.png", "32.png", "64.png"});
    // Time for the threads to read all three, so that one slice could take them all.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (bool isLeft = true; isLeft;) {
        const int before = renderer.texturesMade;
        isLeft = assets().handOver(1);
        EXPECT_LE(renderer.texturesMade - before, 1);
    }
    EXPECT_EQ(renderer.texturesMade, 3);
}

TEST_F(AssetsTest, AStepHandsOverWhatHasBeenReadAheadBeforeItIsAskedFor) {
    savePng(Image::blank(16, 16), resources / "large.png");
    assets().readAhead({"large.png"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // for the thread to read it
    step();
    EXPECT_EQ(renderer.texturesMade, 1);
    EXPECT_EQ(assets().texture("large.png")->size, (Size{16, 16}));
    EXPECT_EQ(renderer.texturesMade, 1) << "made once";
}

TEST_F(AssetsTest, WhatCannotBeReadAheadIsTheErrorOfItsTextureAndNamesIt) {
    resources.write("cut.png", "\x89PNG");
    assets().readAhead({"absent.png", "cut.png"});
    while (assets().handOver(1)) {
    }
    for (const char* name : {"absent.png", "cut.png"})
        EXPECT_THAT([&] { assets().texture(name); }, ThrowsMessage<Error>(HasSubstr(name)));
}

TEST_F(AssetsTest, ParticlesKeepToTheirCapacityAndLeaveTheGamesRandomNumbersAlone) {
    std::map<std::string, int> description{{"capacity", 20}, {"gravityX", 0}, {"gravityY", 0}, {"red", 9},
                                           {"green", 9},     {"blue", 9},     {"opacity", 255}};
    for (const std::string key : {"x", "y", "heading", "speed", "size", "life"})
        description.insert({{key, 2}, {key + "Variance", 1}});
    writeList("sparks.plist", numbers(description));
    const ParticleSystem& sparks = *scene().add(make<ParticleSystem>("sparks.plist"));
    step(600);
    EXPECT_THAT(sparks.particleCount(), testing::AllOf(testing::Gt(10U), testing::Le(20U)));
    EXPECT_EQ(running.random().next(), Random().next());
}

} // namespace
} // namespace engine
