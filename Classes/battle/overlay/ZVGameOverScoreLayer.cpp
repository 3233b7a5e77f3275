/*
 * Works out the score of a won battle once, when the board is made, and stores and uploads the new
 * total there. The rest is display: a scheduled loop counts one row at a time up to its target,
 * and finishing a row starts the next. A tap takes the same path through `finishRow`, so skipping
 * changes what is shown but not what was stored.
 */
#include "Classes/battle/overlay/ZVGameOverScoreLayer.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/overlay/BattleBoard.h"
#include "Classes/foundation/StoredValues.h"

namespace cirrus {
namespace {

/// A row's caption, and how far up the board it stands.
struct RowLayout {
    std::string_view caption;
    float y;
};

// Indexed by `TallyRow`, so the entries must keep the order of that enum.
constexpr std::array<RowLayout, ZVGameOverScoreLayer::kRowCount> kRows{{
    {"ui_tj_score2.png", 0.65f},
    {"ui_tj_score1.png", 0.53f},
    {"ui_tj_score3.png", 0.42f},
    {"ui_tj_score4.png", 0.30f},
    {"ui_tj_score5.png", 0.10f},
}};

constexpr double kScorePerItemLeft = 500;
constexpr double kFramesPerRow = 100;
// Keeps small rows moving. A target of 5 would gain 0.05 a call by the division, but gains 0.1 and
// is done in about 50 calls.
constexpr double kLeastStep = 0.1f;

} // namespace

bool ZVGameOverScoreLayer::init() {
    board = addReportBoard(*this);
    for (const RowLayout& layout : kRows)
        addPicture(*board, layout.caption, board->size().at(0.25f, layout.y));

    const ZVGame& game = *registry().game;
    enemyScore = static_cast<float>(game.GetEnemyScore());
    // What the player has left in store earns points: 3 bombs give 1500. Nothing is taken from the
    // store.
    bombScore = nearestInt(kScorePerItemLeft * stored::bombs.read());
    friendPlaneScore = nearestInt(kScorePerItemLeft * stored::escortCalls.read());
    totalScore = nearestInt(static_cast<float>(game.crystalScore) + enemyScore +
                            static_cast<float>(bombScore) + static_cast<float>(friendPlaneScore));
    // The upload carries the sum of all battles, which `add` returns, and not the score of this
    // one.
    registry().upLoadWorldScore(std::to_string(stored::totalScore.add(totalScore)));

    schedule<&ZVGameOverScoreLayer::loop>();
    return true;
}

int ZVGameOverScoreLayer::target() const {
    switch (row) {
    case kRowCrystals: return registry().game->crystalScore;
    case kRowEnemies: return nearestInt(enemyScore);
    case kRowBombs: return bombScore;
    case kRowEscorts: return friendPlaneScore;
    default: return totalScore;
    }
}

void ZVGameOverScoreLayer::loop() {
    // A target of 5000 grows by 50 a call and finishes on the hundredth. A target of 0 is passed
    // by the least step and finishes on the first.
    countValue = static_cast<float>(countValue + std::max(target() / kFramesPerRow, kLeastStep));
    if (countValue < static_cast<float>(target()))
        showInRow(nearestInt(countValue));
    else
        finishRow();
}

void ZVGameOverScoreLayer::showInRow(int value) {
    const auto index = static_cast<std::size_t>(row);
    if (!rowLabel[index])
        rowLabel[index] = board->addAt(numLabel::create("ui_num.pvr.ccz", "num4_"),
                                       board->size().at(0.75f, kRows[index].y));
    rowLabel[index]->setNum(value);
}

void ZVGameOverScoreLayer::finishRow() {
    // Writes the exact target, since the running count may have stepped past it.
    showInRow(target());
    countValue = 0;
    // The loop must stop here, because `row` no longer names an entry of `kRows` or `rowLabel`.
    if (++row == kRowCount)
        unschedule<&ZVGameOverScoreLayer::loop>();
}

void ZVGameOverScoreLayer::JumpToAddScore() {
    // The first tap ends at the total, which then counts up by itself unless a second tap finishes
    // it. Once all rows are done, a tap finds nothing left to do.
    if (row >= kRowTotal) {
        JumpToAddAllScore();
        return;
    }
    while (row < kRowTotal)
        finishRow();
}

void ZVGameOverScoreLayer::JumpToAddAllScore() {
    while (row < kRowCount)
        finishRow();
}

} // namespace cirrus
