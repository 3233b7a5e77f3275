/*
 * Plays the game at random, one install after another, and throws when a node's placing isn't
 * finite, a count is negative or a screen can't be left. runMonkey makes the monkeys in turn and
 * hands them the same Dice and Travels, so the random sequence and the totals carry on across
 * installs. A monkey draws weighted deeds, which act through touches, keys, the network, the clock
 * and the application's life. It advances the game through step, which counts the steps and at
 * regular intervals inspects and draws. The seed thus decides the course of a run, and an error is
 * reported with the step it happened at.
 */
#include "tools/playtest/commands/Monkey.h"

#include "Classes/battle/GameControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "tools/playtest/player/Autopilot.h"
#include "tools/playtest/player/Mischief.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <set>

namespace cirrus::playtest {
namespace {

constexpr int kStepsOfAnInstall = 20'000;
constexpr int kStepsBetweenInspections = 15;
constexpr int kMostTriesToLeave = 3000;
constexpr int kFingers = 3;

// Takes what follows the last colon, so cirrus::MenuItem becomes MenuItem. Without a colon rfind
// gives npos, and adding 1 wraps it to 0, which keeps the whole name. The demangled text comes
// from malloc and needs free.
std::string className(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string_view whole = name.get();
    return std::string(whole.substr(whole.rfind(':') + 1));
}

/// What the monkey has been through, over all its installs.
struct Travels {
    long steps = 0;
    int installs = 0;
    int escapes = 0;
    std::set<std::string> layers;
};

/// Plays one install at random.
class Monkey {
public:
    Monkey(HarnessSetup setup, Dice& chance, Travels& record)
        : dice(chance), travels(record), game(withMischief(std::move(setup))),
          firstValues(game.store.values) {}

    // A deed is played out before the count is looked at again, and the escape follows, so the
    // monkey can go past lastStep.
    void playUntil(long lastStep) {
        while (travels.steps < lastStep) {
            doAnything();
            step(dice.oneIn(8) ? dice.below(90) : dice.below(6));
        }
        escape();
    }

private:
    HarnessSetup withMischief(HarnessSetup setup) {
        // Adds the count from before this install: the first keeps the given seed, the second gets
        // one more.
        setup.seed += static_cast<std::uint32_t>(travels.installs++);
        setup.stored = anyStore(dice);
        // The responder keeps a pointer to this monkey and reads its now, so the monkey must stay
        // in place as long as its game lives.
        setup.responder = [this](const HttpRequest& request) { return anyReply(dice, request, now); };
        return setup;
    }

    void doAnything() {
        struct Deed {
            int weight; ///< out of 1000
            void (Monkey::*perform)();
        };
        // The weights must add up to 1000. With less, a high roll would find no deed, and the end
        // of the table would be dereferenced.
        static constexpr std::array<Deed, 11> kDeeds{{
            {328, &Monkey::tapAButton},
            {100, &Monkey::tapAnywhere},
            {100, &Monkey::drag},
            {140, &Monkey::moveAFinger},
            {80, &Monkey::type},
            {200, &Monkey::fly},
            {12, &Monkey::pressBack},
            {20, &Monkey::toggleNetwork},
            {14, &Monkey::visitBackground},
            {4, &Monkey::escape},
            {2, &Monkey::restart},
        }};
        int roll = dice.below(1000);
        // The roll loses one weight after another until it falls below 0. A roll of 430 goes to
        // 102, 2 and -98, which picks the third deed, the drag.
        const auto deed = std::ranges::find_if(kDeeds, [&](Deed next) { return (roll -= next.weight) < 0; });
        std::invoke(deed->perform, this);
    }

    /// Also a little beyond the window.
    Vec2 anywhere() {
        // From -0.05 to 1.049 of the window's size.
        const auto share = [&] { return static_cast<float>(dice.below(1100) - 50) / 1000; };
        // Braces evaluate from left to right, so x is drawn before y and a seed gives the same
        // places again.
        const Vec2 shares{share(), share()};
        return windowSize().at(shares.x, shares.y);
    }

    Vec2 onAButton() {
        // An open message box takes precedence over the scene, whose buttons are not considered
        // then.
        if (const MessageBox* message = director().messageBox())
            return centreOf(message->button());
        std::vector<Vec2> places;
        forEachNode(*director().runningScene(), [&](Node& node) {
            const auto* item = dynamic_cast<MenuItem*>(&node);
            const bool takesTaps = item ? item->isEnabled() : dynamic_cast<EditBox*>(&node) != nullptr;
            // The node must be shown and must answer to its own centre, which is where the tap
            // will go.
            if (takesTaps && node.isShown() && node.isAt(centreOf(node)))
                places.push_back(centreOf(node));
        });
        return places.empty() ? anywhere() : dice.among(places);
    }

    void touch(TouchPhase phase, Vec2 location, int finger) {
        director().input().postTouch(phase, {finger, location});
        step(dice.below(2)); // so that some arrive within one step
    }

    void tap(Vec2 location) {
        touch(TouchPhase::Began, location, 0);
        touch(TouchPhase::Ended, location, 0);
    }

    void tapAButton() { tap(onAButton()); }
    void tapAnywhere() { tap(anywhere()); }
    void pressBack() { director().input().postKey(Key::Back); }
    void toggleNetwork() { game.http.isStalled = dice.oneIn(4); }

    void drag() {
        touch(TouchPhase::Began, anywhere(), 0);
        // One to eight moves, as the count runs down to 0 inclusive.
        for (int moves = dice.below(8); moves >= 0; --moves)
            touch(TouchPhase::Moved, anywhere(), 0);
        // The finger leaves at the place that moveAFinger last gave it, not where the drag
        // arrived.
        touch(dice.oneIn(8) ? TouchPhase::Cancelled : TouchPhase::Ended, fingers[0], 0);
    }

    /// Fingers that stay down while other things happen.
    void moveAFinger() {
        const int finger = dice.below(kFingers);
        const auto phase = static_cast<TouchPhase>(dice.below(3));
        // A lifted finger ends at its remembered place. One that comes down aims at a button, and
        // one that moves goes anywhere.
        if (phase != TouchPhase::Ended)
            fingers[finger] = phase == TouchPhase::Began ? onAButton() : anywhere();
        touch(phase, fingers[finger], finger);
    }

    void type() {
        if (dice.oneIn(3))
            director().input().postKey(dice.among(std::array{Key::Return, Key::Backspace, Key::Tab}));
        else
            director().input().postText(anyText(dice));
    }

    /// Left to itself a monkey would never see a boss or a result. So it lets a battle run for a while: in
    /// the autopilot's hands, or in nobody's.
    void fly() {
        Autopilot autopilot(game);
        const bool isFlown = !dice.oneIn(3);
        const bool stopsAtTheBoss = dice.oneIn(3);
        // Half of the flown battles may last as long as a whole install is meant to; the others,
        // and those left alone, stop before 4000 steps.
        int left = isFlown && dice.oneIn(2) ? kStepsOfAnInstall : dice.below(4000);
        for (; left > 0 && Autopilot::isFlying() && !registry().isPause; --left) {
            // Drawn anew at each step while the boss's life line is there, so the monkey takes
            // over again at a varying point of the fight.
            if (stopsAtTheBoss && registry().gameUILayer->childByTag(ZVGameUILayer::kTagBossLifeLine) &&
                dice.oneIn(200))
                return;
            if (isFlown)
                autopilot.touch();
            step(1);
        }
    }

    void visitBackground() {
        game.application().enterBackground();
        step(dice.below(10));
        game.application().enterForeground();
    }

    void restart() {
        // The next start comes 0, 1 or 2 days later. now is brought up to date first, so that
        // replies during the restart carry the new time.
        game.clock.start += dice.below(3) * SteppedClock::kDay;
        now = game.clock.now();
        game.restart();
    }

    /// Proves that this screen has a way out, once the network has answered and the other fingers are up.
    void escape() {
        game.http.isStalled = false;
        for (int finger = 0; finger < kFingers; ++finger)
            touch(TouchPhase::Cancelled, fingers[finger], finger);
        // The reference keeps the old scene alive. Were it freed, a new scene could get the same
        // address and pass for the old one.
        const Ref<Scene> screen = director().runningScene();
        for (int tries = 0; screen == director().runningScene(); ++tries) {
            if (tries == kMostTriesToLeave)
                throw Error("no touch or back key leaves this screen");
            // The button stands twice, so half of the tries go to it.
            std::invoke(dice.among(std::array{&Monkey::tapAButton, &Monkey::tapAButton, &Monkey::tapAnywhere,
                                              &Monkey::pressBack}),
                        this);
            step(1);
        }
        ++travels.escapes;
    }

    void step(int count) {
        for (int i = 0; i < count; ++i) {
            game.step();
            now = game.clock.now();
            // The count runs on across installs, so the inspections don't begin anew with a new
            // game.
            if (++travels.steps % kStepsBetweenInspections == 0) {
                inspectNodes();
                inspectCounts();
                game.draw();
            }
        }
    }

    void inspectNodes() {
        forEachNode(*director().runningScene(), [&](const Node& node) {
            // One infinite or undefined number makes the whole sum so, and a single test covers
            // all five.
            if (!std::isfinite(node.x() + node.y() + node.rotation() + node.scaleX() + node.scaleY()))
                throw Error("a {} is placed, turned or scaled by a number that is not finite",
                            className(typeid(node)));
            // The set of types spares the demangling of a layer's name each time this monkey meets
            // it again.
            if (dynamic_cast<const Layer*>(&node) && layerTypes.insert(&typeid(node)).second)
                travels.layers.insert(className(typeid(node)));
        });
    }

    // By the stored texts, since reading a count would hide a negative one. Those that came so are not the
    // game's.
    void inspectCounts() const {
        for (const auto& [key, text] : game.store.values) {
            const auto first = firstValues.find(key);
            // A negative text is accepted while it is still the one that the install began with; a
            // changed or new one is an error.
            if (text.starts_with('-') && (first == firstValues.end() || first->second != text))
                throw Error("{} was stored as {}", key, text);
        }
        const ZVGameUILayer* overlay = registry().gameUILayer;
        // Without an overlay its two counts stand in as 0, which can't fail the test.
        if (std::min({userData().magnetCount, userData().protectCount, userData().lossCount,
                      overlay ? overlay->extraBombNum : 0, overlay ? overlay->extraFriendPlaneNum : 0}) < 0)
            throw Error("a count of charges, losses or supplies is negative");
    }

    Dice& dice;
    Travels& travels;
    // Members are initialised in this order. Making the game calls withMischief, which uses the
    // dice, the travels and a responder that reads now, so these must come before it. firstValues
    // copies the game's store and must come after.
    std::time_t now = SteppedClock{}.start;
    Harness game;
    MemoryStore::Values firstValues;
    std::array<Vec2, kFingers> fingers{};
    std::set<const std::type_info*> layerTypes;
};

} // namespace

std::string runMonkey(const HarnessSetup& setup, long steps) {
    Dice dice(setup.seed);
    Travels travels;
    try {
        // The aim is the total of steps, not those of one install. For 50000 steps the installs
        // aim at 20000, then 20000 past where the first ended, and the last at 50000.
        while (travels.steps < steps)
            Monkey(setup, dice, travels).playUntil(std::min(steps, travels.steps + kStepsOfAnInstall));
    } catch (const Error& error) {
        // The step is added here, where the travels outlive the monkey that threw.
        throw Error("step {}: {}", travels.steps, error.what());
    }
    return fmt::format(R"({{"steps":{},"installs":{},"escapes":{},"layers":["{}"]}})", travels.steps,
                       travels.installs, travels.escapes, fmt::join(travels.layers, R"(",")"));
}

} // namespace cirrus::playtest
