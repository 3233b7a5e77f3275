#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/Widgets.h"

namespace cirrus {

/// What lies over the battle: the life bar, the coins, the buttons, the boss's life bar, the tutorial's talk
/// boards and the revive dialog.
class ZVGameUILayer : public Layer {
public:
    enum Tag : int {
        kTagPauseLayer = 10001,
        kTagBossLifeLine = 10002,
        kTagReviveLayer = 10003,
        kTagReviveDigit = 10004, ///< on the revive dialog
        kTagTalkBoard = 10005,
    };

    static Ref<ZVGameUILayer> create() { return makeInitialised<ZVGameUILayer>(); }

    bool init();

    /// Shows the battle's coins.
    void SetGameScore();
    /// Shows the pilot's life.
    void SetLifeLine();
    /// Shows the bombs, escort calls and lives that the player has now. Whoever stores one of them calls
    /// this.
    void refreshCounts();

    /// Returns the bar's fill, for the boss to scale.
    ColorLayer* CreateBossLifeLine();
    void DelBossLifeLine();

    /// Opens a board of the tutorial. After a moment for reading, a tap anywhere calls back.
    void CreateTalkBoard(int step, std::function<void()> onTap);
    void DelTalkBoard();
    static void TestMissionEndCallBack();
    void TeachLvFriendPlaneButtonCallBack();

    /// Pauses the battle under the pause screen.
    void PauseButtonCallBack();
    /// Pauses the battle and offers a revive; without one in store the battle is lost.
    void createReviveLayer();
    /// One tick of a countdown on the revive dialog, at whose end the battle is lost.
    void ReviveLayerLoop();
    /// Closes the pause screen and the revive dialog, and lets a battle that they held go on.
    void closeDialogs();

    static void ChildMoveFinished(Node& node) { node.removeFromParent(); }
    void ZVGameUILoop() {}

    Sprite* lifeLine = nullptr;
    numLabel* coinLabel = nullptr;

    // What is left of the pilot's allowance for this battle. It is spent after what is in store.
    int extraFriendPlaneNum = 0;
    int extraBombNum = 0;

    ZVMenuClass* gameUIMenu = nullptr;
    Node* pauseButton = nullptr; ///< the picture, not the item
    MenuItem* friendPlaneButton = nullptr;
    MenuItem* missileButton = nullptr;
    MenuItem* lifeButton = nullptr;
    numLabel* friendPlaneNumLabel = nullptr;
    numLabel* missileNumLabel = nullptr;
    numLabel* lifeNumLabel = nullptr;

    int reviveCountdown = 0;

private:
    static constexpr int kDialogZ = 100;

    const Sprite& addTitleBar();
    void addChargeIndicators(const Sprite& titleBar);
    void addButtons(const Sprite& titleBar);

    void MissileButtonCallBack();
    void FriendPlaneButtonCallBack();
    void AddLifeCallBack();

    void ReviveButtonCallBack();
    void ReviveBackCallBack();

    SpriteBatch* uiBatch = nullptr;
    Registration<ZVGameUILayer> registration{registry().gameUILayer, this};
};

} // namespace cirrus
