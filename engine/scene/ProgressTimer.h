#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// Shows a sector of a picture that opens clockwise from twelve o'clock, or the other way when reversed.
class ProgressTimer : public Sprite {
public:
    static constexpr float kFull = 100;

    using Sprite::Sprite;

    float percent() const { return shown; }
    void setPercent(float percent);
    void setReversed(bool isOn) { reversed = isOn; }

protected:
    void draw(Canvas& canvas, const Transform& toFrame) const override;

private:
    float shown = 0;
    bool reversed = false;
};

/// Takes a `ProgressTimer` from where it stands to a percentage. A full timer starts over from 0.
class ProgressTo : public TimedAction {
public:
    ProgressTo(float seconds, float percent) : TimedAction(seconds), to(percent) {}

    void start(Node& node) override;
    void update(Node& node, float progress) override;

private:
    float from = 0;
    float to;
};

} // namespace engine
