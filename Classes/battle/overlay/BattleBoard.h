#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/Campaign.h"
#include "Classes/foundation/Widgets.h"

// What the pause screen and the result screens have in common.

namespace cirrus {

inline bool isBattleLost() {
    return registry().gameState == kGameStateLose;
}

/// Darkens the battle behind a screen.
inline void dimBattle(Node& screen) {
    constexpr std::uint8_t kOpacity = 150;
    addDimmer(screen, kOpacity, -1);
}

/// Shows the stored coins on a board.
inline numLabel* addStoredCoins(Node& board) {
    return addCoinRow(board, "ui_game_coin_big.png");
}

/// Adds the board of a result screen, with its heading and the stored coins.
inline Sprite* addReportBoard(Node& screen, int z = 0, float headingDepth = 2.2f) {
    Sprite* board = addBoard(screen, z);
    addTitle(*board, "ui_tj_passed.png", headingDepth);
    addStoredCoins(*board);
    return board;
}

} // namespace cirrus
