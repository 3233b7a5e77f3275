#pragma once

#include "Classes/battle/item/ZVBaseItem.h"

namespace cirrus {

/// A coin crystal. It bursts out of its source, then falls until the pilot draws it in or its time is up.
class ZVItemScore final : public ZVBaseItem {
public:
    ZVItemScore();

    void Move(float dt) override;
    void HitCallBack() override;

private:
    void launch() override;
    /// Covers one part in so many of the way to the pilot.
    void closeIn(float parts);
    void Killme();

    bool attracted = false;
    float age = 0;
};

} // namespace cirrus
