/*
 * Opens the ranking board on the running scene and gives it a leave button that depends on the
 * game state: ReplayButtonCallBack after a win, otherwise BackButtonCallBack, with a backdrop
 * behind the board.
 */
#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/Widgets.h"
#include "Classes/online/ZVBestScoreLayer.h"
#include "Classes/screens/ZVMain.h"

// Ties the ranking board to the two screens that it is shown over.

namespace cirrus {

void ZVBestScoreLayer::open() {
    Scene& scene = *director().runningScene();
    // Drops the board already open, so reopening replaces it instead of stacking a second.
    scene.removeChildByTag(kTagRankBoard);
    ZVBestScoreLayer& board = *scene.add(BestScoreLayer(), kSceneZ, kTagRankBoard);

    const bool isAfterWin = registry().gameState == kGameStateWin;
    if (!isAfterWin)
        addBackdrop(board, -1);
    const Ref<MenuItem> leave =
        isAfterWin ? button(kPlateFrame, "ui_tj_button_enter.png", ZVGameOverLayer::ReplayButtonCallBack)
                   : button(kPlateFrame, "ui_tj_button_exit.png", ZVMain::BackButtonCallBack);
    addMenu(board, {inButtonRow(RowSide::Right, leave)});
}

} // namespace cirrus
