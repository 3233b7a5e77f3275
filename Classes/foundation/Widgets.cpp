/*
 * Builds the pieces that screens share and places most of them by fractions of the window's, the
 * board's or their own size, so that layouts follow the pictures. The `add` functions return plain
 * pointers to nodes already added to the parent, while those that return a `Ref` leave the adding
 * to the caller.
 */
#include "Classes/foundation/Widgets.h"

#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

enum CoinRowTag : int { kTagCoinIcon = 1000, kTagCoinLabel };

std::string switchIconFrame(std::string_view atlas, std::string_view subject, int off) {
    // The stored flag means "off", so 0 picks the "on" picture.
    return fmt::format("{}_button_{}_{}.png", atlas, subject, off == 0 ? "on" : "off");
}

} // namespace

Ref<Label> fittedText(std::string_view text, float fontSize, float widest) {
    auto label = make<Label>(text, TextStyle{fontSize});
    // A label 200 wide with 150 allowed gets the scale 0.75; one 100 wide keeps 1 and is never
    // enlarged.
    label->setScale(std::min(1.0f, widest / label->width()));
    return label;
}

Sprite* addPicture(Node& parent, std::string_view frame, Vec2 position, int z, int tag) {
    return parent.addAt(Sprite::fromFrame(frame), position, z, tag);
}

Sprite* addBackdrop(Node& parent, int z) {
    const Size window = windowSize();
    Sprite* sky = parent.addAt(Sprite::fromFile(kBackdropFile), window.centre(), z);
    // Each axis has its own scale, so the sky fills the window at the cost of its proportions.
    sky->setScaleX(window.width / sky->width());
    sky->setScaleY(window.height / sky->height());
    return sky;
}

ColorLayer* addDimmer(Node& parent, std::uint8_t opacity, int z) {
    return parent.add(make<ColorLayer>(kBlack, opacity), z);
}

Vec2 boardPosition(Size board) {
    // The centre lies 0.52 of the board's height below the window's top, which leaves a gap of
    // 0.02: a board 500 high starts 10 below the edge.
    return windowSize().at(0.5f, 1) - board.at(0, 0.52f);
}

Sprite* addBoard(Node& parent, int z, std::string_view file) {
    Sprite* board = parent.add(Sprite::fromFile(file), z);
    board->setPosition(boardPosition(board->size()));
    return board;
}

Sprite* addTitle(Node& board, std::string_view frame, float heightsFromTop) {
    Sprite* title = board.add(Sprite::fromFrame(frame));
    // Measured to the title's centre, so 0.5 would make its top touch the board's.
    title->setPosition(board.size().at(0.5f, 1) - title->size().at(0, heightsFromTop));
    return title;
}

numLabel* addNumber(Node& parent, std::string_view digitPrefix, int value, Vec2 start, int z) {
    numLabel* label = parent.add(numLabel::create("ui_num.pvr.ccz", digitPrefix), z);
    label->setAnchPos({0, 0.5f});
    label->setNum(value);
    label->setPos(start);
    return label;
}

numLabel* addCoinRow(Node& board, std::string_view coinFrame, float y) {
    const Sprite* coin = addPicture(board, coinFrame, board.size().at(0.36f, y), 0, kTagCoinIcon);
    // Starts at the origin, since its final place depends on the height it has once its digits are
    // set.
    numLabel* label = addNumber(board, kCoinDigits, stored::coins.read(), {});
    label->setTag(kTagCoinLabel);
    // One coin width from the coin's centre leaves half a width between the coin and the first
    // digit.
    label->setPos(coin->position() + Vec2{coin->width(), -0.1f * label->getNumContentSize().height});
    return label;
}

Ref<Sprite> plateWith(std::string_view plateFrame, Ref<Node> face) {
    Ref<Sprite> plate = Sprite::fromFrame(plateFrame);
    plate->addAt(std::move(face), plate->size().centre());
    return plate;
}

void disable(MenuItem& item) {
    item.setEnabled(false);
    item.setColor(kDisabledGrey);
}

Ref<MenuItem> inButtonRow(RowSide side, Ref<MenuItem> item) {
    // The side is -1 or 1, so two buttons of equal width have their centres 1.2 widths apart, with
    // a gap of 0.2 between them.
    item->setPosition(windowSize().at(0.5f, 0) + item->size().at(0.6f * static_cast<float>(side), 0.8f));
    return item;
}

std::string musicIconFrame(std::string_view atlas) {
    return switchIconFrame(atlas, "music", userData().musicOff);
}

std::string soundIconFrame(std::string_view atlas) {
    return switchIconFrame(atlas, "sound", userData().soundOff);
}

} // namespace cirrus
