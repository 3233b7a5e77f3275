#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Layer.h"

namespace engine {

/// A field for one line of text, anchored at its centre. A touch on it starts the typing; the return key, the
/// back key or a touch elsewhere ends it.
class EditBox : public Layer {
public:
    struct Style {
        std::string placeholder;
        std::size_t maxCharacters = 0;
        bool masked = false;
        Color textColor = kBlack;
        int touchPriority = 0;
    };

    /// The background is a nine-patch: its corners keep their size and the rest stretches.
    EditBox(Size size, SpriteFrame ninePatch, Style boxStyle);

    const std::string& text() const { return value; }

    /// Appends what fits of a UTF-8 text, without its control characters and stray bytes.
    void type(std::string_view typed);
    void press(Key key);

    /// Where the tab key leads: a box that lives as long as this one.
    EditBox* next = nullptr;

protected:
    void draw(Canvas& canvas, const Transform& toFrame) const override;
    std::optional<Rect> clipRect() const override { return Rect::of(size()); }

    void onExit() override;
    bool touchBegan(const Touch& touch) override;

private:
    bool isFocused() const;
    void showText();
    void blinkCaret();

    SpriteFrame background;
    Style style;
    std::string value;
    Label* label;
    Node* caret;
    int stepsSinceEdit = 0;
};

} // namespace engine
