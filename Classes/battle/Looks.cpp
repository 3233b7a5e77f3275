/*
 * Builds the shadow, flicker and hit flash that crafts share; a flash begun by `start` ends only
 * through repeated calls of `advance`, which then tints the craft white.
 */
#include "Classes/battle/Looks.h"

namespace cirrus {

void addShadow(Sprite& craft, float scale) {
    constexpr int kShadowZ = -1000;
    constexpr std::uint8_t kShadowOpacity = 140;
    Sprite* shadow = craft.addAt(make<Sprite>(craft.frame()), craft.size().at(1, 0.25f), kShadowZ);
    shadow->setScale(scale);
    shadow->setOpacity(kShadowOpacity);
    shadow->setColor(kBlack);
}

Loop colourCycle() {
    const auto channel = [] { return static_cast<std::uint8_t>(randomFraction() * 255); };
    const Color colour{channel(), channel(), channel()};
    return act::forever(act::sequence(act::tintTo(0.1f, colour), act::tintTo(0.1f, kWhite)));
}

void HurtFlash::start(Node& craft) {
    isHurt = true;
    craft.setColor(kHurtRed);
}

void HurtFlash::advance(Node& craft, float dt) {
    if (!isHurt)
        return;
    hurtTime -= dt;
    // Frames of 0.04 seconds leave 0.06, 0.02 and -0.02, so the third ends the flash. The reset
    // also refills the countdown.
    if (hurtTime < 0) {
        *this = {};
        craft.setColor(kWhite);
    }
}

} // namespace cirrus
