#pragma once

namespace cirrus {

/// Pilots and levels count from 1, upgrade levels from 0.
inline constexpr int kPilotCount = 4;
inline constexpr int kTopUpgradeLevel = 9;
inline constexpr int kLevelCount = 48;
inline constexpr int kLevelsPerPage = 16;

/// The level that opens when the last of a page is won.
constexpr int levelAfterPage(int page) {
    return page * kLevelsPerPage + 1;
}

/// The level number of the tutorial battle.
inline constexpr int kTestLv = -1;

} // namespace cirrus
