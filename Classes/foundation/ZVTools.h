#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// The π of every facing and heading rule. The game's angles are tuned to it, so it is not to be corrected.
inline constexpr double kRoughPi = 3.14;

/// A number from a to b, from the self-seeding random source.
float RANDOMVALUE(float a, float b);

/// −1 when a fresh draw of the 48-bit generator is above one half, else 1.
float randomSign();

/// Whether the point lies strictly inside.
bool pointInRect(Vec2 p, Rect r);

/// The location of the first touch.
Vec2 getPointToSet(Touches touches);

/// Turns a node whose picture faces down so that it faces along the line from `to` to `from`.
/// Equal points leave it as it is.
void SetRotationByPoint(Vec2 from, Vec2 to, Node& node);

/// Whether the circle that is as wide as `circle`, about its centre, touches the box.
bool circleCollisionCheck(Rect circle, Rect box);

// These scale a sprite and its size with it; each call multiplies the size again.
void SetSpriteScaleXY(float sx, float sy, Node& sprite);
void SetSpriteScaleX(float sx, Node& sprite);
void SetSpriteScaleY(float sy, Node& sprite);
void SetSpriteScale(float s, Node& sprite);

/// Shows the first n of a list of nodes and hides the rest.
template <class Nodes>
void displayChange(int n, const Nodes& nodes) {
    for (const auto& node : nodes)
        node->setVisible(n-- > 0);
}

inline constexpr int kTagBurstSprite = 301;

/// Throws `count` fading sprites out from a point of the batch. `onEnd` gets each, and is to remove it.
void CreateSpecialEffect(std::string_view frameName, Node& batch, int count, Vec2 p,
                         const std::function<void(Node&)>& onEnd);

/// Plays the cells `first` to `last` of a grid sheet once. They count from 1, row by row from the top left.
Action spriteAction(const Ref<Texture>& texture, Size sheet, int columns, int rows, int first, int last,
                    float delay);

} // namespace cirrus
