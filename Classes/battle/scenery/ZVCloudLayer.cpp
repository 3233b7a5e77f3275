/*
 * Scatters a few clouds above the window, lowers them at slightly uneven rates, and puts each one
 * that has sunk past the bottom edge back on top at a new random place.
 */
#include "Classes/battle/scenery/ZVCloudLayer.h"

#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

constexpr int kCloudTagBase = 1000;

void placeAboveWindow(Node& cloud) {
    const auto [width, height] = windowSize();
    cloud.setX(width * randomFraction());
    cloud.setY(0.5f * cloud.height() + height + 0.2f * height * randomFraction());
}

} // namespace

CloudBank::CloudBank(std::string_view oddFrame, std::string_view evenFrame)
    : SpriteBatch(assets().texture("ui_cloud.pvr.ccz")) {
    assets().loadAtlas("ui_cloud.plist");
    // Level 7 gives 3 + 1 = 4 clouds and level 8 only 1; for the tutorial's −1 the remainder is
    // −1, which makes 0.
    const int count = userData().curLv % 4 + 1; // none in the tutorial
    for (int i = 1; i <= count; ++i) {
        cloudArray.push_back(add(Sprite::fromFrame(i % 2 == 1 ? oddFrame : evenFrame), 0, kCloudTagBase + i));
        placeAboveWindow(*cloudArray.back());
    }
}

void CloudBank::drift(float speed) {
    for (Sprite* cloud : cloudArray) {
        cloud->setY(cloud->y() - (speed + 2 * randomFraction()));
        if (cloud->y() <= -0.5f * cloud->height())
            placeAboveWindow(*cloud);
    }
}

} // namespace cirrus
