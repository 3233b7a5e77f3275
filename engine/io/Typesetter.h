#pragma once

#include "engine/io/Image.h"

#include <memory>
#include <string_view>

namespace engine {

enum class TextAlign { Left, Centre };

/// How a text is set.
struct TextStyle {
    float fontSize = 28; ///< the em, in points
    TextAlign align = TextAlign::Centre;
    Size
        box; ///< With a width, lines wrap to it; with a height, the text hangs from the top and is cut there.
};

/// Sets text in "Arial", taking each character that it lacks from a fallback font.
class Typesetter {
public:
    Typesetter();
    ~Typesetter();

    /// White text on a clear ground, one pixel a point, a line for each "\n". Any bytes are harmless.
    /// Even the empty text is one line high and one pixel wide.
    Image render(std::string_view text, const TextStyle& style);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts;
};

} // namespace engine
