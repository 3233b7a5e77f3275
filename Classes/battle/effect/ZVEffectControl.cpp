/*
 * Shows coin bursts and the pilot's exhaust as short-lived sprites in one batch. `addEffect` puts
 * a sprite on the list, and `play` ends its action with the call that takes it off again. A sprite
 * that is only given `run` would therefore stay.
 */
#include "Classes/battle/effect/ZVEffectControl.h"

#include "Classes/battle/pilot/ZVBaseHero.h"

namespace cirrus {
namespace {

constexpr int kCoinsPerBurst = 10;

/// A pilot's exhaust.
struct Exhaust {
    float widthsBelow; ///< her centre
    Color colour;
};

constexpr std::array<Exhaust, kPilotCount> kExhausts{
    {{0.4f, {255, 0, 0}}, {0.3f, {255, 0, 0}}, {0.3f, {0, 192, 255}}, {0.5f, {255, 0, 0}}}};

} // namespace

void ZVEffectControl::createEffect(kEffectType kind, Vec2 p) {
    if (kind == kEffectCoinBurst)
        CreateHitScoreItemEffect(p);
}

void ZVEffectControl::CreateHitScoreItemEffect(Vec2 p) {
    // Both axes use the window's width, so the burst fills a square: in a window 600 wide, a coin
    // lands up to 180 points away each way.
    const auto scatter = [side = windowSize().width] {
        return -0.3f * side + 0.6f * side * randomFraction();
    };
    for (int i = 0; i < kCoinsPerBurst; ++i) {
        Sprite* coin = addEffect("ui_game_coin1.png", p);
        coin->setScale(0.1f + 0.5f * randomFraction());
        const auto seconds = static_cast<float>(0.2 + 0.3 * randomFraction());
        const Vec2 offset{scatter(), scatter()};
        // Move and fade share one duration, so a coin vanishes just as it arrives.
        play(*coin, act::together(act::moveBy(seconds, offset), act::fadeOut(seconds)));
    }
}

void ZVEffectControl::CreateHeroEffect() {
    const ZVBaseHero& pilot = *registry().hero;
    // Pilot types count from 1 and the table from 0. A type outside 1 to `kPilotCount` would read
    // past the table.
    const Exhaust& exhaust = kExhausts[pilot.heroData.heroType - 1];
    const Vec2 nozzle{pilot.x(), pilot.y() - exhaust.widthsBelow * pilot.width()};
    const float seconds = 0.05f + 0.1f * randomFraction();
    const float endScale = 0.2f + 0.5f * randomFraction();

    Sprite* flame = addEffect("fire.png", nozzle);
    flame->setColor(exhaust.colour);
    // The tint runs beside the action given to `play`, and only that one removes the flame. At
    // half the time, the tint is over before the flame goes.
    flame->run(act::tintTo(0.5f * seconds, {100, 100, 100}));
    play(*flame, act::together(act::moveBy(seconds, windowSize().at(0, -0.05f)),
                               act::scaleTo(seconds, endScale), act::fadeOut(seconds)));

    Sprite* core = addEffect("fire.png", nozzle);
    core->setScale(0.6f);
    core->setColor({255, 255, 0});
    play(*core, act::fadeOut(0.1f * seconds));
}

Sprite* ZVEffectControl::addEffect(std::string_view frame, Vec2 p) {
    return enlistAt(effectArray, *batchNode, Sprite::fromFrame(frame), p);
}

void ZVEffectControl::play(Sprite& flourish, Action action) {
    flourish.run(act::sequence(std::move(action), act::call([this, &flourish] { DelEffect(flourish); })));
}

} // namespace cirrus
