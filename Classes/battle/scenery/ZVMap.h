#pragma once

#include "Classes/battle/scenery/ZVCloudLayer.h"

#include <array>

namespace cirrus {

/// The ground: an endless strip of two tiles, with the low clouds over it.
class ZVMap : public Layer {
public:
    static Ref<ZVMap> create() { return makeInitialised<ZVMap>(); }
    /// The picture of the ground that a level scrolls over.
    static std::string groundFile(int level);

    bool init();

    /// Scrolls the ground and both banks of clouds by one frame.
    void mapMoveLoop();

    const std::array<Sprite*, 2>& tiles() const { return tileArray; }

    int speed = 6; ///< points per frame
    bool cloudsOn = false;

private:
    std::array<Sprite*, 2> tileArray{};
    CloudBank* cloudBatchNode = nullptr;
    Registration<ZVMap> registration{registry().map, this};
};

} // namespace cirrus
