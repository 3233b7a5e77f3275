#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// Clouds that drift down the window and start over above it. The level decides how many there are.
class CloudBank : public SpriteBatch {
public:
    /// The clouds take the two pictures in turn.
    CloudBank(std::string_view oddFrame, std::string_view evenFrame);

    /// Moves each cloud down by `speed` points and up to two more.
    void drift(float speed);

private:
    std::vector<Sprite*> cloudArray;
};

/// The clouds that the fighters pass beneath.
class ZVCloudLayer : public Layer {
public:
    static Ref<ZVCloudLayer> create() { return make<ZVCloudLayer>(); }

    ZVCloudLayer() : batchNode(add(make<CloudBank>("cloud03.png", "cloud02.png"))) {}

    void CloudMoveLoop(float speed) { batchNode->drift(speed); }

private:
    CloudBank* batchNode;
    Registration<ZVCloudLayer> registration{registry().cloudLayer, this};
};

} // namespace cirrus
