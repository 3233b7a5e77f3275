#pragma once

#include "engine/io/Typesetter.h"
#include "engine/scene/Sprite.h"

namespace engine {

/// A text in "Arial", white until it is tinted, and as large as its lines or its box.
class Label : public Sprite {
public:
    Label(std::string_view text, const TextStyle& textStyle);

    const std::string& text() const { return shown; }
    void setText(std::string_view text);

private:
    void typeset();

    std::string shown;
    TextStyle style;
};

} // namespace engine
