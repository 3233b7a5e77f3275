#pragma once

#include "Classes/foundation/EatTouchLayer.h"

namespace cirrus {

class ZVGameOverScoreLayer;

/// The result of a battle, won or lost by the registry's state. Making it after a win adds the score and
/// opens the next level, so it is made once.
class ZVGameOverLayer : public EatTouchLayer {
public:
    static Ref<ZVGameOverLayer> CreateOverLayer() { return makeInitialised<ZVGameOverLayer>(); }

    bool init() override;

    // The ways on. Buttons that call them outlive this layer.

    /// To the main menu.
    static void BackButtonCallBack();
    /// To pilot select.
    static void LoseReplayCallBack();
    /// To the pilot reveal, or else the ranking board.
    static void OpenGirlShowButtonCallBack();
    /// To the ranking board.
    static void RankButtonCallBack();
    /// To level select.
    static void ReplayButtonCallBack();

protected:
    bool touchBegan(const Touch&) override;

private:
    void CreateWinLayer();
    void CreateLoseLayer();

    ZVGameOverScoreLayer* scoreLayer = nullptr; ///< only after a win
};

} // namespace cirrus
