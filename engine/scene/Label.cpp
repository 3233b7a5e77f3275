/*
 * Shows a text as a sprite whose texture is typeset afresh whenever the text changes; setting the
 * same text again costs only a comparison.
 */
#include "engine/scene/Label.h"

#include "engine/scene/Director.h"

namespace engine {

Label::Label(std::string_view text, const TextStyle& textStyle) : shown(text), style(textStyle) {
    typeset();
}

void Label::setText(std::string_view text) {
    if (text == shown)
        return;
    shown = text;
    typeset();
}

void Label::typeset() {
    setFrame(
        SpriteFrame::whole(platform().renderer.createTexture(director().typesetter().render(shown, style))));
}

} // namespace engine
