#pragma once

#include "Classes/foundation/ZVMenuClass.h"
#include "Classes/foundation/numLabel.h"

// The pieces that the screens and boards are put together from.

namespace cirrus {

/// The tint of a button that can't be pressed.
inline constexpr Color kDisabledGrey{166, 166, 166};

/// The size of the texts of dialogs and guides.
inline float dialogFontSize(float points = 14) {
    return windowSize().width / 320 * points;
}

/// A text that shrinks when it is too wide: the type grows with the window, and the boards don't.
Ref<Label> fittedText(std::string_view text, float fontSize, float widest);

/// Adds a frame of a loaded atlas, anchored at its centre.
Sprite* addPicture(Node& parent, std::string_view frame, Vec2 position, int z = 0, int tag = Node::kNoTag);

inline constexpr std::string_view kBackdropFile = "ui_main_bg.jpg";

/// Adds the menu sky, stretched to the window.
Sprite* addBackdrop(Node& parent, int z = 0);

/// Darkens the whole window.
ColorLayer* addDimmer(Node& parent, std::uint8_t opacity, int z);

inline constexpr std::string_view kMainBoardFile = "ui_main_board.png";

/// Where a big board of this size stands: centred, just below the top edge.
Vec2 boardPosition(Size board);
Sprite* addBoard(Node& parent, int z = 0, std::string_view file = kMainBoardFile);

/// Adds a centred heading, so many of its own heights below the board's top.
Sprite* addTitle(Node& board, std::string_view frame, float heightsFromTop);

/// The digits of coins, prices and stocks.
inline constexpr std::string_view kCoinDigits = "num3_";

/// Adds a number that starts at a point of its parent.
numLabel* addNumber(Node& parent, std::string_view digitPrefix, int value, Vec2 start, int z = 0);

/// Adds the big coin at (0.36, y) of a board, with the stored coins to its right.
numLabel* addCoinRow(Node& board, std::string_view coinFrame, float y = 0.8f);

/// A picture with a word or an icon at its centre.
Ref<Sprite> plateWith(std::string_view plateFrame, Ref<Node> face);

/// A button of one picture. The callback takes nothing, or the pressed `MenuItem&`.
template <class Callback>
Ref<MenuItem> button(std::string_view frame, Callback callback) {
    return make<MenuItem>(Sprite::fromFrame(frame), std::move(callback));
}

/// A button of a plate with a word or an icon on it.
template <class Callback>
Ref<MenuItem> button(std::string_view plateFrame, std::string_view faceFrame, Callback callback) {
    return make<MenuItem>(plateWith(plateFrame, Sprite::fromFrame(faceFrame)), std::move(callback));
}

/// Greys a button and switches it off.
void disable(MenuItem& item);

enum class RowSide { Left = -1, Right = 1 };

/// Puts a button into one of the two places at the bottom of the window.
Ref<MenuItem> inButtonRow(RowSide side, Ref<MenuItem> item);

/// Adds a menu on its parent's origin, so that the items' positions are the parent's coordinates.
template <class MenuClass = ZVMenuClass>
MenuClass* addMenu(Node& parent, const Menu::Items& items, int z = 0, int tag = Node::kNoTag) {
    return parent.addAt(make<MenuClass>(items), {0, 0}, z, tag);
}

/// The icon of an atlas's music or sound switch as the switch stands now, as in
/// "ui_main_button_music_on.png".
std::string musicIconFrame(std::string_view atlas);
std::string soundIconFrame(std::string_view atlas);

} // namespace cirrus
