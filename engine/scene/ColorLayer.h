#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A filled rectangle that stands on its bottom left corner and, like a layer, pivots about its centre.
class ColorLayer : public Node {
public:
    /// One that covers the window.
    ColorLayer(Color color, std::uint8_t opacity);
    ColorLayer(Color color, std::uint8_t opacity, Size size);

protected:
    void draw(Canvas& canvas, const Transform& toFrame) const override;
};

} // namespace engine
