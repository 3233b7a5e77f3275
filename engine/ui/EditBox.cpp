/*
 * Keeps the typed text as UTF-8 and shows it through a child label and a blinking caret. The input
 * queue holds the focus and sends text and keys here; each edit changes the value and then calls
 * `showText`, which lays out both children again. The background is drawn as nine patches beneath
 * them.
 */
#include "engine/ui/EditBox.h"

#include "engine/core/Utf8.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMargin = 16;
constexpr float kTextShare = 0.5f; // of the box's height
constexpr Color kPlaceholderColor{130, 136, 150};
constexpr std::string_view kMask = "•";
constexpr int kBlinkSteps = 30;

bool isPrintable(char32_t code) {
    // Leaves out both ranges of control characters, delete, and the replacement character.
    return code >= 0x20 && (code < 0x7F || code > 0x9F) && code != utf8::kReplacement;
}

/// The edges of a nine-patch's three bands along one side.
std::array<float, 4> bands(float length, float corner) {
    return {0, corner, length - corner, length};
}

} // namespace

// The initialisers rely on the order of the fields: the label's font needs nothing but the size,
// while the caret takes its colour from `style` and its height from the finished label.
EditBox::EditBox(Size size, SpriteFrame ninePatch, Style boxStyle)
    : background(std::move(ninePatch)), style(std::move(boxStyle)),
      label(add(make<Label>("", TextStyle{.fontSize = size.height * kTextShare}))),
      caret(add(make<ColorLayer>(style.textColor, kOpaque, Size{2, label->height()}))) {
    setSize(size);
    // Undoes the setting made by `Layer`, so that the box stands centred on its position.
    setPlacedByAnchor(true);
    label->setAnchor({0, 0.5f});
    showText();
    targetTouches(style.touchPriority, Claimed::Swallowed);
    setTouchEnabled(true);
    caret->setVisible(false);
    schedule<&EditBox::blinkCaret>();
}

void EditBox::type(std::string_view typed) {
    // The limit counts characters, not bytes: with a limit of 8 and 6 present, typing 3 adds two.
    // Unprintable ones don't use up room, and a limit of 0 lets nothing in.
    std::size_t count = utf8::characters(value).size();
    for (const auto [code, bytes] : utf8::characters(typed))
        if (isPrintable(code) && count++ < style.maxCharacters)
            value += bytes;
    showText();
}

void EditBox::press(Key key) {
    switch (key) {
    case Key::Backspace:
        if (!value.empty())
            value.resize(value.size() - utf8::characters(value).back().bytes.size());
        showText();
        break;
    case Key::Tab: director().input().setFocus(next ? next : this); break;
    case Key::Return:
    case Key::Back: director().input().setFocus(nullptr); break;
    }
}

void EditBox::draw(Canvas& canvas, const Transform& toFrame) const {
    const Rect source = background.pixels;
    // A third of the shortest side of picture and box, so corners never overlap: a 48 by 48
    // picture in a 300 by 40 box gets corners of 13.
    const float corner = std::floor(std::min({source.width, source.height, width(), height()}) / 3);
    const auto sourceX = bands(source.width, corner);
    const auto sourceY = bands(source.height, corner);
    const auto boxX = bands(width(), corner);
    const auto boxY = bands(height(), corner);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Picture rows count from the top and box rows from the bottom, so row 0 reads the
            // picture's lowest band.
            const Rect patch{source.x + sourceX[column], source.y + source.height - sourceY[row + 1],
                             sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]};
            const Rect where{boxX[column], boxY[row], boxX[column + 1] - boxX[column],
                             boxY[row + 1] - boxY[row]};
            canvas.picture({background.texture, patch}, where, toFrame, color(), opacity());
        }
    }
}

void EditBox::onExit() {
    Layer::onExit();
    // Otherwise the input would go on sending keys to a box that has left the scene, through a
    // plain pointer.
    if (isFocused())
        director().input().setFocus(nullptr);
}

bool EditBox::touchBegan(const Touch& touch) {
    if (!isShown() || !isAt(touch.location))
        return false;
    director().input().setFocus(this);
    return true;
}

bool EditBox::isFocused() const {
    return director().input().focus() == this;
}

void EditBox::showText() {
    std::string shown;
    for (const utf8::Character& character : utf8::characters(value))
        shown += style.masked ? kMask : character.bytes;
    label->setText(value.empty() ? style.placeholder : shown);
    label->setColor(value.empty() ? kPlaceholderColor : style.textColor);

    // A text too long for the box slides left, so that its end stays in view.
    const float textWidth = value.empty() ? 0 : label->width();
    // In a box 200 wide, a text of 100 starts at 16, while one of 250 starts at -66 and ends at
    // 184, a margin short of the edge. A placeholder counts as width 0, which puts the caret at
    // its start.
    label->setPosition({std::min(kMargin, width() - kMargin - textWidth), height() / 2});
    caret->setPosition({label->x() + textWidth, (height() - caret->height()) / 2});
    stepsSinceEdit = 0;
}

void EditBox::blinkCaret() {
    // Lit for 30 steps, dark for 30. An edit or a lost focus resets the count, so the caret starts
    // lit.
    caret->setVisible(isFocused() && stepsSinceEdit < kBlinkSteps);
    stepsSinceEdit = isFocused() ? (stepsSinceEdit + 1) % (2 * kBlinkSteps) : 0;
}

} // namespace engine
