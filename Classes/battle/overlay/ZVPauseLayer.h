#pragma once

#include "Classes/foundation/numLabel.h"

namespace cirrus {

/// The board over a paused battle: the stored coins, the music and sound switches, exit and continue.
class ZVPauseLayer : public Layer {
public:
    static Ref<ZVPauseLayer> CreatePauseLayer() { return makeInitialised<ZVPauseLayer>(); }

    bool init();

    static void ContinueButtonCallBack();
    /// Leaves for the main menu, without a result.
    static void BackButtonCallBack();
    /// Starts the level over.
    static void ReplayButtonCallBack();

    /// Buys a pack of escort calls, if the stored coins suffice.
    void buyFriendPlane_CallBack();

private:
    void SetMusic();
    void SetSound();

    Sprite* musicIcon = nullptr;
    Sprite* soundIcon = nullptr;
    numLabel* coinLabel = nullptr;
};

} // namespace cirrus
