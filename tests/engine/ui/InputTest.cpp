#include "tests/engine/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum TouchPhase;

/// Reports the touches that reach it. Without a priority it is a multi-touch listener.
struct Listener : Layer {
    Listener(std::vector<std::string>& log, std::string called, std::optional<int> priority = {},
             Claimed claimed = Claimed::Shared)
        : events(log), name(std::move(called)) {
        if (priority)
            targetTouches(*priority, claimed);
        setTouchEnabled(true);
    }

    bool touchBegan(const Touch&) override {
        events.push_back(name);
        return true;
    }

    void touchCancelled(const Touch&) override { events.push_back(name + " cancelled"); }
    void touchesBegan(Touches) override { events.push_back(name); }
    void touchesMoved(Touches) override { events.push_back(name + " moved"); }

    std::vector<std::string>& events;
    std::string name;
};

class InputTest : public EngineTest {
protected:
    Ref<MenuItem> item(const std::string& name, Vec2 position) {
        auto made = make<MenuItem>(make<Sprite>(blank({100, 100})), [this, name] { events.push_back(name); });
        made->setPosition(position);
        return made;
    }

    static Menu& addMenu(Node& parent, const Menu::Items& items) {
        return *parent.addAt(make<Menu>(items), {0, 0});
    }
};

TEST_F(InputTest, TouchesGoByPriorityThenToTheLatestAndChildrenAreLaterThanParents) {
    scene().add(make<Listener>(events, "multi"));
    scene().add(make<Listener>(events, "late", 5));
    scene().add(make<Listener>(events, "older", 0));
    auto parent = make<Listener>(events, "parent", 0);
    parent->add(make<Listener>(events, "child", 0), -1);
    scene().add(parent);
    tap({1, 1});
    EXPECT_THAT(events, ElementsAre("child", "parent", "older", "late", "multi"));

    events.clear();
    scene().add(make<Listener>(events, "cover", -1, Layer::Claimed::Swallowed));
    touch(Began, {1, 1});
    touch(Moved, {2, 2});
    touch(Began, {3, 3});
    EXPECT_THAT(events, ElementsAre("cover", "cover cancelled", "cover"));
}

TEST_F(InputTest, AMenuTakesOneFingerAndGivesUpWhenItSlidesOff) {
    Menu& menu = addMenu(scene(), {item("a", {100, 100}), item("b", {300, 100})});
    touch(Began, {100, 100});
    touch(Began, {300, 100}, 1);
    touch(Ended, {300, 100}, 1);
    touch(Moved, {200, 100});
    touch(Moved, {100, 100});
    touch(Ended, {100, 100});

    touch(Began, {100, 100});
    menu.setEnabled(false);
    touch(Ended, {100, 100});
    menu.setEnabled(true);
    menu.setScale(0);
    tap({320, 480});
    EXPECT_THAT(events, IsEmpty());

    menu.setScale(1);
    tap({300, 100});
    EXPECT_THAT(events, ElementsAre("b"));
}

TEST_F(InputTest, AButtonMayRemoveItsOwnDialogAndTakesItsMenusTint) {
    Node& dialog = *scene().add(make<Node>());
    const auto picture = make<Sprite>(blank({50, 50}));
    const Node& word = *picture->add(make<Sprite>());
    const MenuItem::Callback close = [&](MenuItem&) { dialog.removeFromParent(); };
    addMenu(dialog, {make<MenuItem>(picture, close, picture)}).setColor(kBlack);
    EXPECT_EQ(word.color(), kBlack);

    touch(Began, {20, 20});
    EXPECT_TRUE(picture->isVisible());
    touch(Ended, {20, 20});
    EXPECT_THAT(scene().children(), IsEmpty());
}

class ScrollViewTest : public InputTest {
protected:
    ScrollViewTest() {
        view.content().setSize({400, 2000});
        addMenu(view.content(), {item("seen", {50, 50}), item("clipped", {50, 500})});
    }

    void drag(float fromY, float toY, int restingSteps) {
        for (int i = 0; i <= 5; ++i)
            touch(i == 0 ? Began : Moved, {300, fromY + (toY - fromY) * static_cast<float>(i) / 5});
        step(restingSteps);
        touch(Ended, {300, toY});
        step(300);
    }

    ScrollView& view =
        *scene().addAt(make<ScrollView>(Size{400, 300}, ScrollView::Axis::Vertical, make<Node>()), {0, 100});
};

TEST_F(ScrollViewTest, WhatItClipsIsNeitherDrawnNorTouched) {
    tap({50, 600});
    tap({50, 150});
    EXPECT_THAT(events, ElementsAre("seen"));
    running.draw();
    EXPECT_EQ(renderer.calls.back().clip, (Rect{0, 560, 400, 300}));
}

TEST_F(ScrollViewTest, FollowsTheFingerCoastsAndSpringsBackWithoutSwallowing) {
    scene().add(make<Listener>(events, "behind", 1));
    drag(300, 200, 20);
    EXPECT_NEAR(view.offset().y, -100, 0.01);
    EXPECT_THAT(events, ElementsAre("behind"));
    drag(300, 200, 0);
    EXPECT_LT(view.offset().y, -300);

    for (const auto& [end, toY] : {std::pair{0.0f, 390.0f}, {-1700.0f, 110.0f}}) {
        view.scrollTo({0, end});
        step(10);
        drag(250, toY, 0);
        EXPECT_NEAR(view.offset().y, end, 0.01);
    }
}

TEST_F(InputTest, AnEditBoxCountsCharactersMasksThemAndKeepsTheBackKey) {
    const auto addBox = [&](float y, bool masked) -> EditBox& {
        const EditBox::Style style{.placeholder = "empty", .maxCharacters = 3, .masked = masked};
        return *scene().addAt(make<EditBox>(Size{200, 50}, blank({30, 30}), style), {100, y});
    };
    const auto shown = [](const EditBox& box) {
        return dynamic_cast<Label&>(*box.children().front()).text();
    };
    EditBox& name = addBox(100, false);
    EditBox& secret = addBox(300, true);
    name.next = &secret;
    EXPECT_EQ(shown(name), "empty");

    running.input().postText("unfocused");
    tap({100, 100});
    running.input().postText("a\n\xFFé云😀");
    step();
    EXPECT_EQ(name.text(), "aé云");
    press(Key::Backspace);
    EXPECT_EQ(shown(name), "aé");

    press(Key::Tab);
    running.input().postText("é1");
    press(Key::Back);
    EXPECT_EQ(secret.text(), "é1");
    EXPECT_EQ(shown(secret), "••");
    EXPECT_EQ(running.input().focus(), nullptr);

    tap({100, 100});
    name.removeFromParent();
    EXPECT_EQ(running.input().focus(), nullptr);
}

} // namespace
} // namespace engine
