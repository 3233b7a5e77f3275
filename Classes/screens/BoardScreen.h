#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/Widgets.h"
#include "Classes/foundation/ZVChangeScenes.h"
#include "Classes/foundation/ZVTeachLayer.h"

namespace cirrus {

/// What level select, pilot select and the shop share: the big board with its title and the player's coins,
/// the back and enter buttons below it, and the guides that are laid over it.
class BoardScreen : public Layer {
public:
    ~BoardScreen() override { assets().releaseUnused(); }

protected:
    /// `atlasName`, such as "ui_selProp", also begins the names of the screen's frames.
    BoardScreen(kGameState state, std::string_view atlasName, ZVTeachLayer::k_TeachType kindOfGuide);
    /// What building a board screen of this atlas reads, to be read ahead.
    static std::vector<std::string> picturesOf(std::string_view atlasName);

    void addMainBoard(std::string_view titleFrame);
    /// Adds the two buttons, which call `ButtonCallBack`. The back key leads where the back button does.
    void addBackAndEnter(kSceneTag back, kSceneTag enter);
    virtual void ButtonCallBack(kSceneTag target) { changeSceneByTag(target); }
    void backKeyPressed() override { changeSceneByTag(previousScreen); }

    void addGuide(int step);
    /// Unless it has been seen, adds a guide that stays, and holds back and enter, until the second touch.
    void addFirstVisitGuide(const StoredInt& seen);
    bool isFirstVisitGuideUp() const { return teachTouchCount < kTouchesToCloseGuide; }
    /// Counts a touch against that guide, and tells whether this one has closed it.
    bool touchClosesGuide(const StoredInt& seen);
    /// For a player who has lost again and again.
    void addGuideAfterDefeats(int step);
    /// Removes the oldest, if there is any.
    void removeGuide();

    /// Takes the price if the player has it, and tells whether she had.
    bool pay(int price);
    void confirmPurchase(std::function<void()> onClose);

    Sprite* mainBoard = nullptr;
    numLabel* coinNumLabel = nullptr;
    ZVMenuClass* buttonMenu = nullptr;

private:
    static constexpr int kTouchesToCloseGuide = 2;

    std::string_view atlas;
    ZVTeachLayer::k_TeachType guideKind;
    kSceneTag previousScreen = kSceneTagMain;
    int teachTouchCount = kTouchesToCloseGuide;
};

} // namespace cirrus
