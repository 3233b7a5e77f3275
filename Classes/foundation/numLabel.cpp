/*
 * Shows a number with one sprite per decimal digit. Each `create` ends in the `init` that takes a
 * batch, which fetches the ten frames and shows 0. `setNum` then picks frames and measures the
 * number, and `setPos` lays the sprites out from those measurements.
 */
#include "Classes/foundation/numLabel.h"

namespace cirrus {

Ref<numLabel> numLabel::create(std::string_view textureFile, std::string_view prefix) {
    return makeInitialised<numLabel>(textureFile, prefix);
}

Ref<numLabel> numLabel::create(Ref<Texture> texture, std::string_view prefix) {
    return makeInitialised<numLabel>(std::move(texture), prefix);
}

Ref<numLabel> numLabel::create(SpriteBatch& batch, std::string_view prefix) {
    return makeInitialised<numLabel>(batch, prefix);
}

numLabel::~numLabel() {
    // The batch may stand elsewhere in the tree, where the digits would stay on screen after this
    // node is gone.
    for (const Ref<Sprite>& digit : digits)
        digit->removeFromParent();
}

bool numLabel::init(std::string_view textureFile, std::string_view prefix) {
    return init(assets().texture(textureFile), prefix);
}

bool numLabel::init(Ref<Texture> texture, std::string_view prefix) {
    return init(*add(make<SpriteBatch>(std::move(texture))), prefix);
}

bool numLabel::init(SpriteBatch& digitBatch, std::string_view prefix) {
    digitFrames = assets().frames(std::string(prefix) + "{}.png", 0, 9);
    batch = &digitBatch;
    setNum(0);
    return true;
}

void numLabel::setNum(int n) {
    number = std::max(n, 0);
    numberSize = {};
    digitCount = 0;
    // Takes the units first: 305 yields 5, 0, 3. The check for no digits yet lets 0 show one
    // digit.
    for (int rest = number; rest > 0 || digitCount == 0; rest /= 10) {
        if (digitCount == digits.size())
            digits.emplace_back(batch->add(make<Sprite>()));
        Sprite& digit = *digits[digitCount++];
        digit.setFrame(digitFrames[static_cast<std::size_t>(rest % 10)]);
        numberSize = {numberSize.width + digit.width(), digit.height()};
    }
    setPos(reference);
}

void numLabel::setPos(Vec2 p) {
    reference = p;
    const float pitch = numberSize.width / static_cast<float>(digitCount);
    // Finds the place of the units digit; the others follow leftwards, one average width apart.
    // For three digits 60 wide in all and a point at x = 100, an alignment of 0 gives 140, 120 and
    // 100, while 1 gives 100, 80 and 60.
    const float unitsX = (1 - alignment.x) * (numberSize.width - pitch) + p.x;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Sprites left over from a longer number are hidden and kept for reuse.
        digits[i]->setVisible(i < digitCount);
        digits[i]->setAnchor(alignment);
        digits[i]->setPosition({unitsX - static_cast<float>(i) * pitch, p.y});
    }
}

void numLabel::setAnchPos(Vec2 a) {
    alignment = a;
    setPos(reference);
}

} // namespace cirrus
