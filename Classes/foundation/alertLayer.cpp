/*
 * Builds the modal dialogs: a darkened window, a board in its middle, and a menu on that board.
 * The `alertLayer` constructor sets up the cover, the board and the touch handling, and each
 * `create` then adds its own text and buttons. `exitAlertLayer` is put together separately, on top
 * of `EatTouchLayer`. No dialog closes itself; a button merely runs the callback it was given.
 */
#include "Classes/foundation/alertLayer.h"

#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/Widgets.h"

namespace cirrus {
namespace {

constexpr int kMessageZ = 100;
constexpr std::uint8_t kHeavyCover = 170;

} // namespace

Ref<MenuItem> closeButton(const Node& board, std::string_view frame, std::function<void()> onClose) {
    Ref<MenuItem> close = button(frame, std::move(onClose));
    // The position is in the board's own coordinates, so the button has to end up in a menu on
    // this same board.
    close->setPosition(board.size().at(1, 1));
    return close;
}

void addQuestion(Node& board, Ref<Label> text, Ref<MenuItem> confirm, Ref<MenuItem> close) {
    // Anchored by the middle of its top edge, so a longer text grows downwards and its top stays
    // at 94% of the board's height.
    board.addAt(std::move(text), board.size().at(0.5f, 0.94f))->setAnchor({0.5f, 1});
    // Leaves a gap of 5% of the button's height below it: a button 100 high has its centre at 55
    // and its lower edge at 5. This has to happen before `confirm` is moved into the menu.
    confirm->setPosition({0.5f * board.width(), 0.55f * confirm->height()});
    addMenu<EatTouchMenu>(board, {std::move(confirm), std::move(close)});
}

void addMessage(Node& screen, std::string_view atlas, std::string_view text, std::function<void()> onClose) {
    // Both frame names derive from the atlas name: "ui_main" gives "ui_main_alert_bg.png" and
    // "ui_main_button_close.png". The atlas itself is not loaded here.
    screen.add(alertLayer::create(fmt::format("{}_alert_bg.png", atlas),
                                  fmt::format("{}_button_close.png", atlas), std::move(onClose), text),
               kMessageZ, kTagMessageAlert);
}

alertLayer::alertLayer(std::string_view boardFrame, std::uint8_t coverOpacity)
    : board(addPicture(*this, boardFrame, windowSize().centre(), 1)) {
    // Added after the board but drawn beneath it, because −2 is below the board's z of 1.
    addDimmer(*this, coverOpacity, -2);
    // Swallowing the touches is what makes the dialog modal: those it claims go no further to the
    // screen behind.
    targetTouches(kDialogPriority, Claimed::Swallowed);
    setTouchEnabled(true);
}

Ref<alertLayer> alertLayer::create(std::string_view boardFrame, std::string_view closeFrame, Callback onClose,
                                   std::string_view text) {
    auto alert = make<alertLayer>(boardFrame, kLightCover);
    Sprite& board = *alert->board;
    board.addAt(fittedText(text, dialogFontSize(), 0.92f * board.width()), board.size().centre());
    addMenu<EatTouchMenu>(board, {closeButton(board, closeFrame, std::move(onClose))});
    return alert;
}

Ref<alertLayer> alertLayer::create(std::string_view boardFrame, Callback onBoard, std::string_view closeFrame,
                                   Callback onClose) {
    auto alert = make<alertLayer>(boardFrame, kHeavyCover);
    Sprite& board = *alert->board;

    const Ref<MenuItem> whole = button(boardFrame, std::move(onBoard));
    // The button reuses the board's frame to get exactly its area. It is made invisible because
    // the board is already drawn underneath.
    whole->picture().setOpacity(0);
    whole->setPosition(board.size().centre());
    whole->setTag(1);

    const Ref<MenuItem> close = button(closeFrame, std::move(onClose));
    close->setPosition(board.size().at(0.95f, 0.95f));
    close->setTag(2);

    addMenu<EatTouchMenu>(board, {close, whole});
    return alert;
}

Ref<alertLayer> alertLayer::create(std::string_view boardFrame, std::string_view buttonFrame,
                                   std::string_view iconFrame, Callback onConfirm,
                                   std::string_view closeFrame, Callback onClose, std::string_view text) {
    auto alert = make<alertLayer>(boardFrame, kLightCover);
    Sprite& board = *alert->board;

    // On a board 400 by 300 the box is 360 by 240. Hung from 94% of the height, it spans y = 282
    // down to 42.
    const TextStyle boxed{.fontSize = dialogFontSize(), .box = {0.9f * board.width(), 0.8f * board.height()}};
    addQuestion(board, make<Label>(text, boxed), button(buttonFrame, iconFrame, std::move(onConfirm)),
                closeButton(board, closeFrame, std::move(onClose)));
    return alert;
}

Ref<exitAlertLayer> exitAlertLayer::create(std::string_view boardFrame, std::string_view firstIconFrame,
                                           Callback onFirst, std::string_view secondIconFrame,
                                           Callback onSecond, std::string_view text) {
    auto alert = makeInitialised<exitAlertLayer>();
    alert->add(make<ColorLayer>(Color{110, 110, 110}, kHeavyCover), -1);
    Sprite& board = *addPicture(*alert, boardFrame, windowSize().centre());
    board.addAt(make<Label>(text, TextStyle{dialogFontSize(18)}), board.size().at(0.5f, 0.7f));

    constexpr std::string_view kPlate = "ui_main_button2_bg.png";
    const Ref<MenuItem> first = button(kPlate, firstIconFrame, std::move(onFirst));
    const Ref<MenuItem> second = button(kPlate, secondIconFrame, std::move(onSecond));
    // Measured from the right edge, while the second button is measured from the left. With a
    // board 400 wide and buttons 100 by 100, the centres are at (340, 70) and (60, 70).
    first->setPosition(board.size().at(1, 0) + first->size().at(-0.6f, 0.7f));
    second->setPosition(second->size().at(0.6f, 0.7f));
    addMenu<EatTouchMenu>(board, {first, second});
    return alert;
}

} // namespace cirrus
