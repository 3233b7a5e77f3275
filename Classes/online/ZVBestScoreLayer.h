#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// The board of the world ranking.
class ZVBestScoreLayer : public Layer {
public:
    /// Puts a new board on the running scene, in place of any that is there, and gives it its leave button.
    /// After a won battle that is enter, `ZVGameOverLayer::ReplayButtonCallBack`; anywhere else it is close,
    /// `ZVMain::BackButtonCallBack`, and the board brings the menu sky with it.
    static void open();
};

} // namespace cirrus
