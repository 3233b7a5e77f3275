/*
 * Runs actions and scheduled methods on nodes of a live scene and compares the outcome after an
 * exact number of steps. A step is 1/60 s, so 0.1 s takes 6 steps; the counts in the tests follow
 * from that.
 */
#include "tests/engine/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Actions : public EngineTest {
protected:
    // The scene keeps the sprite alive, so a test that removes it must not use this reference
    // afterwards.
    Sprite& node = *scene().add(make<Sprite>(blank({10, 10})));
};

TEST_F(Actions, AMoveIsMeasuredFromWhereItBeganAndEndsOnTime) {
    node.run(act::sequence(act::moveTo(0.1f, {60, 0}), note("arrived")));
    step(2);
    // The move takes 6 steps. After the third it must stand at 60 × 3/6 = 30, whatever was set in
    // between.
    node.setPosition({500, 500});
    step();
    EXPECT_NEAR(node.x(), 30, 1e-3);
    step(2);
    EXPECT_THAT(events, IsEmpty());
    step();
    EXPECT_EQ(node.position(), (Vec2{60, 0}));
    EXPECT_THAT(events, ElementsAre("arrived"));
}

TEST_F(Actions, EachEndsWhereItShould) {
    node.setOpacity(10);
    node.run(act::together(act::scaleTo(0.2f, 2, 3), act::rotateBy(0.4f, 90), act::tintTo(0.4f, {1, 2, 3}),
                           act::fadeOut(0.4f), act::blink(0.4f, 2),
                           act::curveTo(0.4f, {0, 80}, {80, 80}, {80, 0})));
    // Half of 0.4 s. The fade runs from 255 and not from the 10 set above, so it has reached
    // 127.5. The curve's height is 3/8 × 80 + 3/8 × 80 = 60.
    step(12);
    EXPECT_NEAR(node.opacity(), 127, 1);
    EXPECT_NEAR(node.y(), 60, 1e-3);
    // The scaling ended after 0.2 s; if it still wrote to the node, this 7 would be lost.
    node.setScaleX(7);
    // 14 of 24 steps are 1.17 of the two blinks, early in the second, where the node is hidden.
    step(2);
    EXPECT_FALSE(node.isVisible());
    step(10);
    EXPECT_EQ(node.scaleX(), 7) << "a part that has ended must leave the node alone";
    EXPECT_EQ(node.scaleY(), 3);
    EXPECT_EQ(node.rotation(), 90);
    EXPECT_EQ(node.color(), (Color{1, 2, 3}));
    EXPECT_EQ(node.position(), (Vec2{80, 0}));
    EXPECT_TRUE(node.isVisible());
}

TEST_F(Actions, RepetitionsLoseNoTime) {
    // One round lasts 2.4 steps, so its end falls between two steps. In 60 steps 25 rounds fit,
    // and 25 × 4 = 100; if each round began on a whole step, there would be 20 rounds and 80.
    node.run(act::forever(act::sequence(act::moveBy(0.04f, {4, 0}))));
    Node& other = *scene().add(make<Node>());
    other.run(act::repeat(3, act::sequence(act::moveBy(0.04f, {0, 1}), note("round"))));
    step(60);
    EXPECT_NEAR(node.x(), 100, 0.01);
    EXPECT_EQ(other.y(), 3);
    EXPECT_EQ(events.size(), 3U);
}

TEST_F(Actions, OneWithoutLengthEndsItsStepEvenWhenRepeatedForever) {
    // A round takes no time, so without a limit of one per step the first step would never end.
    node.run(act::forever(note("again")));
    node.run(act::moveTo(0, {5, 5}));
    step(3);
    EXPECT_EQ(events.size(), 3U);
    EXPECT_EQ(node.position(), (Vec2{5, 5}));
}

TEST_F(Actions, AnAnimationShowsEachFrameForItsTime) {
    node.run(act::animate({blank({1, 1}), blank({2, 2}), blank({3, 3})}, 0.1f));
    // Looks after steps 5, 10, 15 and 20, while the frames change at 6 and 12. The last look comes
    // after the end at 18, when the third frame must remain.
    for (const float width : {1.0f, 2.0f, 3.0f, 3.0f}) {
        step(5);
        EXPECT_EQ(node.width(), width);
    }
}

TEST_F(Actions, EasedSequencesStayInBoundsAndCallOnce) {
    for (const ease::Curve curve : {ease::sineOut, ease::sineInOut, ease::exponentialOut, ease::elasticIn,
                                    ease::elasticOut, ease::bounceIn, ease::bounceOut}) {
        EXPECT_NEAR(curve(0), 0, 1e-6);
        EXPECT_NEAR(curve(1), 1, 1e-6);
        events.clear();
        node.run(
            act::eased(curve, act::sequence(act::scaleTo(0.5f, 0.8f), note("half"), act::scaleTo(1, 1))));
        // 0.5 s + 1 s are 90 steps. Elastic curves overshoot their ends, hence bounds somewhat
        // wider than 0.8 to 1.
        for (int i = 0; i < 90; ++i) {
            step();
            ASSERT_THAT(node.scale(), testing::AllOf(testing::Ge(0.79f), testing::Le(1.25f)));
        }
        EXPECT_EQ(node.scale(), 1);
        EXPECT_THAT(events, ElementsAre("half"));
    }
}

TEST_F(Actions, OneMayRemoveItsOwnNodeOrStartAnother) {
    // The removal must silence both the rest of its own sequence and the other action of the same
    // node.
    node.run(act::sequence(act::removeSelf(), note("after removal")));
    node.run(note("beside removal"));
    scene().run(act::call([this] {
        // Stops the very action that is running; the one started after it has to wait for the next
        // step.
        scene().stopActions();
        scene().run(note("next"));
    }));
    step();
    EXPECT_THAT(scene().children(), IsEmpty());
    EXPECT_THAT(events, IsEmpty());
    step();
    EXPECT_THAT(events, ElementsAre("next"));
}

TEST_F(Actions, WaitOutsideTheSceneAndWhileTheirOwnNodeIsPaused) {
    const auto waiting = make<Node>();
    waiting->run(note("joined"));
    node.run(note("resumed"));
    node.add(make<Node>())->run(note("child"));
    // Holds back the node's own action but not that of its child.
    node.setPaused(true);
    step(3);
    EXPECT_THAT(events, ElementsAre("child"));
    node.setPaused(false);
    scene().add(waiting);
    step();
    EXPECT_THAT(events, ElementsAre("child", "resumed", "joined"));
}

/// Notes in which steps its methods are called.
struct Ticker : Node {
    void count() { ++now; }
    void tick() { ticks.push_back(now); }

    void again() {
        tick();
        if (ticks.size() < 2)
            scheduleOnce<&Ticker::again>(0.5f);
    }

    void leave() { removeFromParent(); }

    int now = 0;
    std::vector<int> ticks;
};

class Schedules : public EngineTest {
protected:
    // Scheduled before anything else, so that `now` already has the number of the current step
    // when `tick` notes it.
    Schedules() { ticker->schedule<&Ticker::count>(); }

    Ref<Ticker> ticker = scene().add(make<Ticker>());
};

TEST_F(Schedules, KeepTheirFirstDelayIntervalAndCount) {
    // 1 s is step 60, then one call follows every 6 steps. The remaining steps up to 120 would
    // reveal a fourth.
    ticker->schedule<&Ticker::tick>({.interval = 0.1f, .calls = 3, .firstAfter = 1});
    step(120);
    EXPECT_THAT(ticker->ticks, ElementsAre(60, 66, 72));
}

TEST_F(Schedules, APendingOneShotStandsButItsOwnCallMayAskAgain) {
    ticker->scheduleOnce<&Ticker::again>(1);
    step(10);
    // Would fire at step 16 if it replaced the pending call. That one comes at 60 instead, and
    // asks for another 30 steps later.
    ticker->scheduleOnce<&Ticker::again>(0.1f);
    step(200);
    EXPECT_THAT(ticker->ticks, ElementsAre(60, 90));
}

TEST_F(Schedules, OneMayRemoveItsOwnNode) {
    ticker->schedule<&Ticker::leave>();
    ticker->schedule<&Ticker::count>();
    // Gives up the test's own reference, so that the removal can destroy the node in the midst of
    // its own calls.
    ticker = nullptr;
    step(2);
    EXPECT_THAT(scene().children(), IsEmpty());
}

} // namespace
} // namespace engine
