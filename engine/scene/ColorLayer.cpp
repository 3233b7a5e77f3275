/*
 * Draws a rectangle of one colour with a single canvas fill. The constructor without a size asks
 * the director for the window's, so a director must exist by then.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/Director.h"

namespace engine {

ColorLayer::ColorLayer(Color color, std::uint8_t opacity) : ColorLayer(color, opacity, windowSize()) {}

ColorLayer::ColorLayer(Color color, std::uint8_t opacity, Size size) {
    Node::setColor(color);
    setOpacity(opacity);
    setSize(size);
    setAnchor({0.5f, 0.5f});
    setPlacedByAnchor(false);
}

void ColorLayer::draw(Canvas& canvas, const Transform& toFrame) const {
    canvas.fill(Rect::of(size()), toFrame, color(), opacity());
}

} // namespace engine
