#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// A number drawn from ten digit pictures, "<prefix>0.png" to "<prefix>9.png". It keeps its digit sprites
/// when the number changes.
class numLabel : public Node {
public:
    static Ref<numLabel> create(std::string_view textureFile, std::string_view prefix);
    static Ref<numLabel> create(Ref<Texture> texture, std::string_view prefix);
    /// The digits go into a batch that stands elsewhere in the tree.
    static Ref<numLabel> create(SpriteBatch& batch, std::string_view prefix);

    ~numLabel() override;

    bool init(std::string_view textureFile, std::string_view prefix);
    bool init(Ref<Texture> texture, std::string_view prefix);
    bool init(SpriteBatch& digitBatch, std::string_view prefix);

    /// A negative number shows as 0.
    void setNum(int n);
    int getNum() const { return number; }

    /// Moves the point that the number is aligned on.
    void setPos(Vec2 p);
    /// An x of 0 makes the number start on that point, 1 makes it end there.
    void setAnchPos(Vec2 a);

    Size getNumContentSize() const { return numberSize; }

private:
    std::vector<SpriteFrame> digitFrames;
    std::vector<Ref<Sprite>> digits; // from the units up
    std::size_t digitCount = 0;
    int number = 0;
    Vec2 reference;
    Vec2 alignment{0.5f, 0.5f};
    Size numberSize;
    SpriteBatch* batch = nullptr;
};

} // namespace cirrus
