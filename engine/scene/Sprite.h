#pragma once

#include "engine/io/Assets.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that shows a picture, anchored at its centre. A new picture sets the node's size; a size set
/// afterwards doesn't stretch the picture.
class Sprite : public Node {
public:
    Sprite() { setAnchor({0.5f, 0.5f}); }
    explicit Sprite(SpriteFrame frame) : Sprite() { setFrame(std::move(frame)); }

    /// A sprite of a frame of a loaded atlas.
    static Ref<Sprite> fromFrame(std::string_view name);
    /// A sprite of a whole picture file.
    static Ref<Sprite> fromFile(std::string_view file);

    const SpriteFrame& frame() const { return picture; }
    void setFrame(SpriteFrame frame);
    void setFrame(std::string_view name);

    bool isFlippedX() const { return flippedX; }
    void setFlippedX(bool isOn) { flippedX = isOn; }
    void setFlippedY(bool isOn) { flippedY = isOn; }

protected:
    void draw(Canvas& canvas, const Transform& toFrame) const override;

private:
    SpriteFrame picture;
    bool flippedX = false;
    bool flippedY = false;
};

/// The parent of sprites that share a texture, which it keeps loaded. They take one draw call together.
class SpriteBatch : public Node {
public:
    explicit SpriteBatch(Ref<Texture> texture) : sheet(std::move(texture)) {}

    static Ref<SpriteBatch> fromFile(std::string_view file);

private:
    Ref<Texture> sheet;
};

} // namespace engine
