/*
 * Lays out a panel from labels and colour layers, and recognises a tap on its button. The
 * constructor makes the labels first, because the panel's height follows from theirs; isClosedBy
 * then remembers between calls which finger went down on the button.
 */
#include "engine/ui/MessageBox.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {

constexpr float kPanelWidth = 540;
constexpr float kPadding = 28;
constexpr float kRim = 2;
constexpr Size kButtonSize{180, 64};
constexpr float kTitleSize = 34;
constexpr float kTextSize = 27;

constexpr std::uint8_t kDimming = 150;
constexpr Color kPanelColor{11, 21, 51};
constexpr Color kButtonColor{29, 52, 102};
constexpr Color kAccentColor{63, 210, 255};

// The face lies on a larger accent rectangle whose edge shows as the rim: a 180 by 64 button has a
// 176 by 60 face.
Ref<Node> plate(Size size, Color face) {
    auto rim = make<ColorLayer>(kAccentColor, kOpaque, size);
    rim->setPlacedByAnchor(true);
    rim->addAt(make<ColorLayer>(face, kOpaque, Size{size.width - 2 * kRim, size.height - 2 * kRim}),
               {kRim, kRim});
    return rim;
}

} // namespace

MessageBox::MessageBox(std::string_view text, std::string_view title) : message(text), heading(title) {
    const auto titleLabel = make<Label>(title, TextStyle{.fontSize = kTitleSize});
    titleLabel->setColor(kAccentColor);
    const auto textLabel =
        make<Label>(text, TextStyle{.fontSize = kTextSize, .box = {kPanelWidth - 2 * kPadding, 0}});
    const auto ok = plate(kButtonSize, kButtonColor);
    ok->addAt(make<Label>("OK", TextStyle{.fontSize = kTextSize}), kButtonSize.centre());
    okButton = ok.get();

    // Four paddings: under the button, between the rows (two) and above the title. Rows of 64, 100
    // and 40 points make 316.
    const float panelHeight = ok->height() + textLabel->height() + titleLabel->height() + 4 * kPadding;
    add(make<ColorLayer>(kBlack, kDimming));
    Node* panel = addAt(plate({kPanelWidth, panelHeight}, kPanelColor), windowSize().centre());

    // Rows stack upwards, so the button comes first: its centre is at 28 + 32 = 60, and the next
    // row starts at 120.
    float bottom = kPadding;
    for (const Ref<Node>& row : std::initializer_list<Ref<Node>>{ok, textLabel, titleLabel}) {
        panel->addAt(row, {kPanelWidth / 2, bottom + row->height() / 2});
        bottom += row->height() + kPadding;
    }
}

bool MessageBox::isClosedBy(TouchPhase phase, const Touch& touch) {
    const bool isOnButton = okButton->isAt(touch.location);
    // A touch that begins off the button clears the press, even if another finger still holds it.
    if (phase == TouchPhase::Began)
        pressingTouch = isOnButton ? std::optional(touch.id) : std::nullopt;
    return phase == TouchPhase::Ended && isOnButton && pressingTouch == touch.id;
}

} // namespace engine
