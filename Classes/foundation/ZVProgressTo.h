#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// Runs a progress timer backwards, from a percentage to where it stood, and calls back in place of the last
/// step: a cool-down ring.
class ZVProgressTo final : public ProgressTo {
public:
    using Callback = std::function<void(Node& timer)>;

    static Action create(float seconds, float percent, Callback onEnd) {
        return std::make_unique<ZVProgressTo>(seconds, percent, std::move(onEnd));
    }

    ZVProgressTo(float seconds, float percent, Callback onEnd)
        : ProgressTo(seconds, percent), callback(std::move(onEnd)) {}

    void update(Node& timer, float progress) override {
        if (progress < 1)
            ProgressTo::update(timer, 1 - progress);
        else
            callback(timer);
    }

private:
    Callback callback;
};

} // namespace cirrus
