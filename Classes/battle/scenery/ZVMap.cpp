/*
 * Scrolls two copies of one ground picture downwards, and lifts a copy that has left the window
 * onto the other. With the clouds switched on, the low bank here and the upper cloud layer move at
 * the same base speed, so that layer must be registered by then.
 */
#include "Classes/battle/scenery/ZVMap.h"

#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

/// The tiles overlap by a point, so that no seam shows.
void stack(Node& tile, const Node& below) {
    tile.setY(below.y() + below.height() - 1);
}

bool hasScrolledOut(const Node& tile) {
    return tile.y() < -0.5f * tile.height();
}

} // namespace

std::string ZVMap::groundFile(int level) {
    // The tutorial's −1 leaves a remainder of −1, so it shares picture 1 with the odd levels.
    return fmt::format("game_background{}.jpg", level % 2 == 0 ? 2 : 1);
}

bool ZVMap::init() {
    cloudBatchNode = add(make<CloudBank>("cloud01.png", "cloud01.png"), 1);

    const std::string ground = groundFile(userData().curLv);
    SpriteBatch* bgBatchNode = add(SpriteBatch::fromFile(ground));
    for (Sprite*& tile : tileArray) {
        tile = bgBatchNode->addAt(Sprite::fromFile(ground), windowSize().centre());
        tile->setScaleX(windowSize().width / tile->width());
    }
    stack(*tileArray.back(), *tileArray.front());
    return true;
}

void ZVMap::mapMoveLoop() {
    const auto points = static_cast<float>(speed);
    for (Sprite* tile : tileArray)
        tile->setY(tile->y() - points);
    const auto [tileA, tileB] = tileArray;
    // Both tiles have already moved, so the one below is where it will be drawn and the overlap
    // stays exact.
    if (hasScrolledOut(*tileB))
        stack(*tileB, *tileA);
    if (hasScrolledOut(*tileA))
        stack(*tileA, *tileB);

    if (cloudsOn) {
        cloudBatchNode->drift(points);
        registry().cloudLayer->CloudMoveLoop(points);
    }
}

} // namespace cirrus
