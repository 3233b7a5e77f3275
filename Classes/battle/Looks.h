#pragma once

#include "Classes/foundation/Prelude.h"

// Touches of appearance that pilots, enemies, bosses and bullets share.

namespace cirrus {

inline constexpr Color kHurtRed{255, 0, 0};

/// The size of a hostile craft's shadow.
inline constexpr float kEnemyShadowScale = 0.9f;

/// Gives a craft a shadow of its own picture, below it and to the right.
void addShadow(Sprite& craft, float scale = 1);

/// Flickers for ever between white and a colour drawn now.
Loop colourCycle();

/// Turns for ever, so many degrees clockwise in so many seconds.
inline Loop spin(float degrees, float seconds = 1) {
    return act::forever(act::rotateBy(seconds, degrees));
}

/// The red flash of a hit. It counts from the first hit, so steady fire makes its craft blink.
class HurtFlash {
public:
    void start(Node& craft);
    void advance(Node& craft, float dt);

private:
    static constexpr float kSeconds = 0.1f;

    float hurtTime = kSeconds;
    bool isHurt = false;
};

} // namespace cirrus
