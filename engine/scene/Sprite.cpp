/*
 * Makes sprites from atlas frames or whole files and draws them at the picture's own size. Each
 * way of setting a frame ends in the overload that also resizes the node.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/Director.h"

namespace engine {

Ref<Sprite> Sprite::fromFrame(std::string_view name) {
    return make<Sprite>(assets().frame(name));
}

Ref<Sprite> Sprite::fromFile(std::string_view file) {
    return make<Sprite>(SpriteFrame::whole(assets().texture(file)));
}

void Sprite::setFrame(SpriteFrame frame) {
    picture = std::move(frame);
    setSize(picture.size());
}

void Sprite::setFrame(std::string_view name) {
    setFrame(assets().frame(name));
}

void Sprite::draw(Canvas& canvas, const Transform& toFrame) const {
    if (!picture.texture)
        return;
    const auto [w, h] = picture.size();
    // A flip starts at the far edge with a negative extent: a width of 40 becomes x 40, width -40,
    // covering the same area mirrored.
    const Rect where{flippedX ? w : 0, flippedY ? h : 0, flippedX ? -w : w, flippedY ? -h : h};
    canvas.picture(picture, where, toFrame, color(), opacity());
}

Ref<SpriteBatch> SpriteBatch::fromFile(std::string_view file) {
    return make<SpriteBatch>(assets().texture(file));
}

} // namespace engine
