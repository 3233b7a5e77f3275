#pragma once

#include "Classes/foundation/numLabel.h"

#include <array>

namespace cirrus {

/// The score board of a won battle. It stores and uploads the new total score as soon as it is made, and then
/// counts its rows up one after another.
class ZVGameOverScoreLayer : public Layer {
public:
    enum TallyRow : int { kRowCrystals, kRowEnemies, kRowBombs, kRowEscorts, kRowTotal, kRowCount };

    static Ref<ZVGameOverScoreLayer> GameOverScoreLayer() { return makeInitialised<ZVGameOverScoreLayer>(); }

    bool init();

    /// Finishes the rows above the total at once or, when they are done, the total.
    void JumpToAddScore();
    void JumpToAddAllScore();

private:
    void loop();
    void finishRow();
    void showInRow(int value);
    int target() const;

    Sprite* board = nullptr;
    std::array<numLabel*, kRowCount> rowLabel{}; // each made when its row starts
    int row = kRowCrystals;                      // the one that is counting
    float countValue = 0;

    float enemyScore = 0;
    int bombScore = 0;
    int friendPlaneScore = 0;
    int totalScore = 0;
};

} // namespace cirrus
